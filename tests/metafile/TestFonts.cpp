#include <QByteArray>
#include <QtGlobal>

namespace {

// The metafile tests draw with the fonts of a fixed list, so that their pictures are the same on
// every machine and the corpus test's references hold. The list is named before main makes the
// application, since fontconfig reads its configuration once, when the first font is asked for;
// setting it here rather than in CTest's environment makes a run by hand behave alike.
struct TTestFonts {
    TTestFonts() {
        qputenv("FONTCONFIG_FILE", QByteArray(VESTAMOOR_TEST_DATA_DIR "/metafile-fonts.conf"));
    }
};

const TTestFonts TestFonts;

}  // namespace
