#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

/// Reads a JSON document piece by piece, so that an importer can build what it reads as it
/// goes, without a tree of values in between. Failures name the file, line and column:
/// `EToolError` with exit status 1 (the input is damaged).
class TJsonReader {
public:
    /// Reads `text`; `fileName` names it in messages.
    TJsonReader(std::string_view text, std::string fileName);

    /// Reads an object, calling `field` with each key while the reader stands at its value,
    /// which `field` must read (or `Skip`).
    void Object(const std::function<void(const std::string& key)>& field);

    /// Reads an array, calling `element` while the reader stands at each element.
    void Array(const std::function<void()>& element);

    /// Reads a string and returns its UTF-8.
    std::string String();

    /// Reads `true` or `false`.
    bool Boolean();

    /// Reads a whole number.
    long long Integer();

    /// Reads any value and forgets it.
    void Skip();

    /// Fails unless only white space is left.
    void ExpectEnd();

    /// Fails with `message` at the place where the last value began.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    void SkipValue(int depth);
    void SkipSpace();
    bool Consume(char c);
    void Expect(char c, const char* what);
    char32_t HexCode();
    void AppendCode(char32_t code, std::string& out);
    [[noreturn]] void FailAt(std::size_t at, const std::string& message) const;

    std::string_view text_;
    std::string fileName_;
    std::size_t at_ = 0;
    std::size_t valueAt_ = 0;
};
