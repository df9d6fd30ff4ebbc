// Windows-1252 to and from Qt strings, through UTF-8.
#include "platform/rygui/ryqt.h"

#include "platform/ryutil/rycp1252.h"

QString RyQString(const char* psz) { return psz ? QString::fromStdString(RyCp1252ToUtf8(psz)) : QString(); }
QString RyQString(const std::string& str) { return QString::fromStdString(RyCp1252ToUtf8(str)); }
std::string RyFromQString(const QString& str) { return RyUtf8ToCp1252(str.toStdString()); }

namespace {
bool fIsUtf8(const std::string& str)
{
    size_t i = 0;
    while (i < str.size()) {
        const unsigned char c = static_cast<unsigned char>(str[i]);
        const size_t iLen = c < 0x80                 ? 1
                            : c >= 0xC2 && c <= 0xDF ? 2
                            : (c >> 4) == 14         ? 3
                            : c >= 0xF0 && c <= 0xF4 ? 4
                                                     : 0;
        if (!iLen || i + iLen > str.size()) return false;
        for (size_t k = 1; k < iLen; ++k)
            if ((static_cast<unsigned char>(str[i + k]) & 0xC0) != 0x80) return false;
        i += iLen;
    }
    return true;
}
} // namespace

QString RyQPath(const std::string& str) { return fIsUtf8(str) ? QString::fromStdString(str) : RyQString(str); }
