/*
 * Passes single bytes and whole texts alike to the Windows-1251 code page object.
 */
#include "platform/Windows1251.h"

#include "platform/TCodePage.h"

char16_t Windows1251Unit(unsigned char byte) {
    return TCodePage::Windows1251().Unit(byte);
}

void DecodeWindows1251(std::string_view text, QString& into) {
    TCodePage::Windows1251().Decode(text, into);
}
