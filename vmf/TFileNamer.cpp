#include "vmf/TFileNamer.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace {

// Long enough for any title a person gives, short enough that a number and an extension still
// fit in the 255 bytes of a name.
constexpr std::size_t LongestName = 120;

// Characters that file systems refuse, and those that note programs read as parts of links,
// tags or blocks in a name ("#", "[", "]", "^", "|"), each with the character that looks most
// like it and that every file system takes, so that a folder named after a title still reads
// as the title in a program that names notebooks after folders.
struct TLookAlike {
    char Refused;
    std::string_view Instead;
};
constexpr TLookAlike LookAlikes[] = {
    {'\\', "\u29F5"}, {'/', "\u2215"}, {':', "\uA789"}, {'*', "\u2217"}, {'?', "\uFF1F"},
    {'"', "\uFF02"},  {'<', "\u2039"}, {'>', "\u203A"}, {'|', "\u01C0"}, {'#', "\uFF03"},
    {'[', "\uFF3B"},  {']', "\uFF3D"}, {'^', "\u02C6"},
};

// What stands for a "-", "+" or "." that begins a name, which would read as an option, a list
// or a hidden file.
constexpr std::string_view LeadingDash = "\u2010";
constexpr std::string_view LeadingPlus = "\uFF0B";
constexpr std::string_view Dot = "\u2024";

// Names the store's platform keeps for devices, with any extension.
constexpr std::array<std::string_view, 22> Devices = {
    "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
    "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};

std::string Folded(const std::string& name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
        .toCaseFolded()
        .toStdString();
}

// Cuts `name` to at most `length` bytes without splitting a UTF-8 character.
void CutTo(std::string& name, std::size_t length) {
    if (name.size() <= length) {
        return;
    }
    std::size_t end = length;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
        --end;
    }
    name.resize(end);
}

bool IsDevice(const std::string& name) {
    std::string stem = name.substr(0, name.find('.'));
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return std::find(Devices.begin(), Devices.end(), stem) != Devices.end();
}

}  // namespace

std::string TFileNamer::SafeName(const std::string& title) {
    std::string name;
    for (const char c : title) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            name += ' ';
            continue;
        }
        bool replaced = false;
        for (const TLookAlike& lookAlike : LookAlikes) {
            if (c == lookAlike.Refused) {
                name += lookAlike.Instead;
                replaced = true;
            }
        }
        if (!replaced) {
            name += c;
        }
    }
    CutTo(name, LongestName);
    const std::size_t first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first);
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    // A final dot is dropped by the store's platform, so it stands as a look-alike too.
    while (!name.empty() && name.back() == '.') {
        name.pop_back();
        name.insert(name.size(), Dot);
    }
    if (name.empty()) {
        return "untitled";
    }
    if (name.front() == '.') {
        name.replace(0, 1, Dot);
    } else if (name.front() == '-') {
        name.replace(0, 1, LeadingDash);
    } else if (name.front() == '+') {
        name.replace(0, 1, LeadingPlus);
    }
    if (IsDevice(name)) {
        name += '_';
    }
    return name;
}

std::string TFileNamer::Take(const std::string& title, const std::string& extension) {
    const std::string base = SafeName(title);
    std::string name = base + extension;
    for (int n = 2; taken_.contains(Folded(name)); ++n) {
        name = base + " (" + std::to_string(n) + ")" + extension;
    }
    taken_.insert(Folded(name));
    return name;
}

void TFileNamer::Reserve(const std::string& name) {
    taken_.insert(Folded(name));
}
