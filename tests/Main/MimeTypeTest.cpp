// The desktop's type for store files: the file manager knows a store file by its name and by
// the magic field of its header, as Qt's own MIME database reads the type that the package
// installs.

#include <gtest/gtest.h>
#include <QMimeDatabase>

#include <filesystem>

#include "tests/support/TTempDir.h"

namespace {

/// Sets a variable of the environment for as long as it lives.
class TEnvironmentScope {
public:
    TEnvironmentScope(const char* name, const std::string& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, QByteArray::fromStdString(value));
    }
    ~TEnvironmentScope() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

TEST(MimeTypeTest, AStoreFileIsKnownByItsNameAndByItsHeader) {
    TTempDir dir;
    // Only the program's type, as an install puts it, where the database looks; each test runs
    // in a process of its own, so the database has not been read before.
    std::filesystem::create_directories(dir.File("share/mime/packages"));
    std::filesystem::copy_file(VESTAMOOR_MIME_XML, dir.File("share/mime/packages/vestamoor.xml"));
    std::filesystem::create_directories(dir.File("home"));
    const TEnvironmentScope dataDirs("XDG_DATA_DIRS", dir.File("share"));
    const TEnvironmentScope dataHome("XDG_DATA_HOME", dir.File("home"));

    const std::string header = std::string("Vestamoor File ") + '\0' + std::string(64, '\0');
    struct TCase {
        const char* Name;
        std::string Bytes;
        bool Store;
    };
    const TCase cases[] = {
        {"Work.VMF", header, true},
        {"home.vmf", header, true},
        {"Work.Vmf", std::string(), true},
        // Under another name, by the header.
        {"backup-2021", header, true},
        {"copy.bin", header, true},
        // One letter off, or no zero after the space, is not the header.
        {"vestamoor-lower", std::string("vestamoor File ") + '\0', false},
        {"no-zero", std::string("Vestamoor File x"), false},
        {"letter", std::string("Dear Anna"), false},
    };
    QMimeDatabase database;
    ASSERT_TRUE(database.mimeTypeForName(QStringLiteral("application/x-vestamoor")).isValid());
    for (const TCase& c : cases) {
        const QString file = QString::fromStdString(dir.Write(c.Name, c.Bytes));
        const QMimeType type = database.mimeTypeForFile(file);
        EXPECT_EQ(type.name() == QLatin1String("application/x-vestamoor"), c.Store)
            << c.Name << ": " << type.name().toStdString();
    }
    EXPECT_EQ(database.mimeTypeForName(QStringLiteral("application/x-vestamoor")).comment(),
              "Vestamoor store file");
}

}  // namespace
