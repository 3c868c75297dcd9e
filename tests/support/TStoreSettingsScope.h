#pragma once

#include <cstdint>
#include <functional>
#include <string>

/// Points the store at a test's own folder for the life of the object: sets `DataDir` to
/// `dataDir`, and puts back `DataDir`, `LoadOnOpen`, `TrashKeep` and the trash's error hook as
/// they were when it goes. Every test that makes a trash or a store root holds one, so that no
/// test reads or writes "/Trash.DAT".
class TStoreSettingsScope {
public:
    explicit TStoreSettingsScope(const std::string& dataDir);
    ~TStoreSettingsScope();
    TStoreSettingsScope(const TStoreSettingsScope&) = delete;
    TStoreSettingsScope& operator=(const TStoreSettingsScope&) = delete;

private:
    std::string dataDir_;
    bool loadOnOpen_;
    std::uint8_t trashKeep_;
    std::function<void(const std::string&)> onSaveError_;
};
