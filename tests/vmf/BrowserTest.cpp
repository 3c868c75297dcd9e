#include <gtest/gtest.h>

#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <string>

#include "tests/support/TTempDir.h"
#include "tests/vmf/VmfFixtures.h"
#include "tests/vmf/VmfRun.h"

// The HTML page opened in a real browser: Debian's Chromium, headless, with nothing that would
// reach the network, and the page's document as the browser built it.

namespace {

// The document Chromium makes of `page`.
std::string DumpedDom(const QString& chromium, const std::string& page,
                      const std::string& profile) {
    QStringList arguments = {"--headless",
                             "--disable-gpu",
                             "--disable-quic",
                             "--no-first-run",
                             "--disable-background-networking",
                             "--disable-component-update",
                             "--disable-sync",
                             QString::fromStdString("--user-data-dir=" + profile)};
    // Chromium's sandbox refuses to run as root; as any other user it stays on.
    if (::geteuid() == 0) {
        arguments.push_back("--no-sandbox");
    }
    arguments << "--dump-dom" << QString::fromStdString("file://" + page);
    QProcess browser;
    browser.start(chromium, arguments);
    browser.waitForFinished(120'000);
    return browser.readAllStandardOutput().toStdString();
}

TEST(BrowserTest, ThePageShowsTheTitlesOfTheStore) {
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty()) {
        GTEST_SKIP() << "Chromium is not installed; scripts/install-deps installs it";
    }
    TTempDir dir;
    WriteWorkStore(dir.File("Work.VMF"));
    ASSERT_EQ(
        RunVmf({"export", dir.File("Work.VMF"), "--to", "html", dir.File("Work.html")}).Status, 0);
    const std::string dom = DumpedDom(chromium, dir.File("Work.html"), dir.File("profile"));
    ASSERT_NE(dom.find("</html>"), std::string::npos) << "the browser made no document:\n" << dom;
    for (const char* title : {"Работа", "Проекты", "План", "Отчёт", "Пустая", "Глубоко",
                              "Уровень 4", "На дне", "Заметка", "img cat.jpg"}) {
        EXPECT_NE(dom.find(std::string("<span class=\"title\">") + title + "</span>"),
                  std::string::npos)
            << title;
    }
    EXPECT_NE(dom.find("<div class=\"text\">купить молоко\nпозвонить Ёжикову</div>"),
              std::string::npos);
}

}  // namespace
