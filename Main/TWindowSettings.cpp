/*
 * Writes the window's layout and the last shown item to an ini file and reads them back. The
 * layout lies in the group "Window" and is shared by all data folders, while each folder has its
 * own key for its item.
 */
#include "Main/TWindowSettings.h"

#include <QSettings>
#include <QSplitter>
#include <QVariantList>

#include "Main/TMainForm.h"
#include "VMEdit/ItemLocation.h"

namespace {

QSettings Settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vestamoor"),
                     QStringLiteral("vestamoor"));
}

// A key for a data folder: its path as hexadecimal digits, which no settings file mistakes for
// a group or a separator.
QString FolderKey(const std::string& dataFolder) {
    // The folder "/tmp", for example, gets the key "LastItem/2f746d70".
    return QStringLiteral("LastItem/") +
           QString::fromLatin1(QByteArray::fromStdString(dataFolder).toHex());
}

}  // namespace

bool TWindowSettings::Restore(TMainForm& form) {
    QSettings settings = Settings();
    settings.beginGroup(QStringLiteral("Window"));
    // False when no geometry is stored or the form rejects it; main then places the window itself.
    const bool placed =
        settings.contains(QStringLiteral("Geometry")) &&
        form.restoreGeometry(settings.value(QStringLiteral("Geometry")).toByteArray());
    if (settings.contains(QStringLiteral("State"))) {
        form.restoreState(settings.value(QStringLiteral("State")).toByteArray());
    }
    if (settings.contains(QStringLiteral("Panes"))) {
        form.Splitter1->restoreState(settings.value(QStringLiteral("Panes")).toByteArray());
    }
    return placed;
}

void TWindowSettings::Save(const TMainForm& form, const TVMNote* shown) {
    QSettings settings = Settings();
    settings.beginGroup(QStringLiteral("Window"));
    settings.setValue(QStringLiteral("Geometry"), form.saveGeometry());
    settings.setValue(QStringLiteral("State"), form.saveState());
    settings.setValue(QStringLiteral("Panes"), form.Splitter1->saveState());
    // Without this the location would be written inside "Window", where LastItem, which opens no
    // group, would not find it.
    settings.endGroup();
    QVariantList location;
    for (const std::string& step : LocationOf(shown)) {
        // Stored as raw bytes, so a step comes back unchanged whatever its encoding.
        location.append(QByteArray::fromStdString(step));
    }
    settings.setValue(FolderKey(form.DataFolder()), location);
}

std::vector<std::string> TWindowSettings::LastItem(const std::string& dataFolder) {
    std::vector<std::string> location;
    // An absent key yields an empty list, and so an empty location.
    for (const QVariant& step : Settings().value(FolderKey(dataFolder)).toList()) {
        location.push_back(step.toByteArray().toStdString());
    }
    return location;
}
