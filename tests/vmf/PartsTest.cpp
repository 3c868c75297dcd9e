/*
 * Checks three parts on their own, without running the program: the ISO stamp parser and writer,
 * the front matter reader and writer, and the progress line. Expected results are spelled out as
 * exact stamps, strings or terminal bytes, so a change of form shows up here. The progress test
 * supplies its own clock and a stream in memory, which lets it step through time without waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/TMemoryStream.h"
#include "tests/support/SampleTrees.h"
#include "vmf/IsoStamp.h"
#include "vmf/TFrontMatter.h"
#include "vmf/TProgress.h"

namespace {

TEST(IsoStampTest, ReadsTheFormsItWritesAndRefusesOthers) {
    struct TCase {
        std::string Text;
        std::optional<TDateTime> Stamp;
    };
    // Refused text gives an empty optional, not a nearby date. 1999 is no leap year, so its 29
    // February fails, as do hour 24, missing seconds, a one-digit month, a zone letter and year 0.
    const TCase cases[] = {
        {"1998-03-10T23:45:00", At(1998, 3, 10, 23, 45)},
        {"1998-03-10 23:45:07", At(1998, 3, 10, 23, 45, 7)},
        {"0001-01-01", At(1, 1, 1)},
        {"9999-12-31T23:59:59", At(9999, 12, 31, 23, 59, 59)},
        {"1999-02-29", std::nullopt},
        {"1998-03-10T24:00:00", std::nullopt},
        {"1998-03-10T23:45", std::nullopt},
        {"1998-3-10", std::nullopt},
        {"1998-03-10T23:45:00Z", std::nullopt},
        {"0000-01-01", std::nullopt},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ParseIsoStamp(c.Text), c.Stamp) << c.Text;
    }
    // The store writes a stamp rounded to the millisecond and drops the millisecond.
    EXPECT_EQ(IsoStamp(At(1998, 12, 31, 23, 59, 59, 999) + 0.6 / 86'400'000),
              "1999-01-01T00:00:00");
    // Past that rounding, milliseconds are cut: 700 ms leaves the second at 0. The stamp above
    // moves into the next year only because 999.6 ms rounds up to a full second.
    EXPECT_EQ(IsoStamp(At(1998, 3, 10, 10, 0, 0, 700)), "1998-03-10T10:00:00");
}

TEST(TFrontMatterTest, ReadsTheValuesNoteProgramsWrite) {
    const std::string file =
        "---\n"
        "title: \"a \\\"b\\\" \\u0416\\x41\\n\"\n"
        "single: 'it''s'\n"
        "plain:   words here  \n"
        "  nested: skipped\n"
        "# comment: skipped\n"
        "list:\n"
        "broken: \"\\q\"\n"
        "---\n"
        "body\n";
    std::string_view body;
    const TFrontMatter matter = TFrontMatter::Parse(file, body);
    EXPECT_EQ(body, "body\n");
    EXPECT_EQ(matter.Value("title"), "a \"b\" ЖA\n");
    EXPECT_EQ(matter.Value("single"), "it's");
    EXPECT_EQ(matter.Value("plain"), "words here");
    EXPECT_EQ(matter.Value("nested"), std::nullopt);
    // YAML has no escape "\q", so the whole value counts as absent instead of coming back raw.
    EXPECT_EQ(matter.Value("broken"), std::nullopt);

    std::string_view unclosed;
    // Without a closing "---" nothing counts as front matter: no key is found and the body is the
    // entire input, first line included.
    EXPECT_EQ(TFrontMatter::Parse("---\ntitle: x\nno end\n", unclosed).Value("title"),
              std::nullopt);
    EXPECT_EQ(unclosed, "---\ntitle: x\nno end\n");

    TFrontMatter written;
    written.SetQuoted("title", "line\nbreak \"q\" \\");
    written.SetPlain("date", "2000-01-01");
    // The text is kept in a named string because the body comes back as a view, which does not own
    // its characters.
    const std::string again = written.Text() + "text";
    std::string_view rest;
    const TFrontMatter read = TFrontMatter::Parse(again, rest);
    EXPECT_EQ(read.Value("title"), "line\nbreak \"q\" \\");
    EXPECT_EQ(read.Value("date"), "2000-01-01");
    EXPECT_EQ(rest, "text");
}

TEST(TProgressTest, DrawsOnATerminalNoMoreThanAFewTimesASecondAndWipesItsLine) {
    using namespace std::chrono_literals;
    std::chrono::steady_clock::time_point now{};
    TMemoryStream err;
    {
        // The clock is a lambda that captures "now" by reference, so each "now +=" below is seen
        // by the object at its next call.
        TProgress progress(err, true, [&now] { return now; });
        progress.Start("reading Big.VMF", 1000);
        now += 100ms;
        progress.Update(100);
        EXPECT_EQ(err.Bytes(), "") << "work that ends soon shows no line";
        now += 150ms;
        // At 250 ms the first line is drawn, with 420 of 1000 as 42%. The update 10 ms later comes
        // too soon and leaves the stream as it was.
        progress.Update(420);
        now += 10ms;
        progress.Update(430);
        EXPECT_EQ(err.Bytes(), "\r\x1b[Kvmf: reading Big.VMF: 42%");
        now += 300ms;
        progress.Update(1000);
        progress.Finish();
    }
    // "\r\x1b[K" returns to the line's start and erases it. The one at the end comes from
    // finishing, and the destructor adds no second one.
    EXPECT_EQ(err.Bytes(),
              "\r\x1b[Kvmf: reading Big.VMF: 42%\r\x1b[Kvmf: reading Big.VMF: 100%\r\x1b[K");

    TMemoryStream quiet;
    TProgress hidden(quiet, false, [&now] { return now; });
    hidden.Start("reading", 10);
    // Ten seconds would be ample for a line to appear, so the silence comes from the false flag
    // alone.
    now += 10s;
    hidden.Update(5);
    hidden.Finish();
    EXPECT_EQ(quiet.Bytes(), "");
}

}  // namespace
