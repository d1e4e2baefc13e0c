/*
 * Looks the text up on each call and cuts it at its first line feed, so later line feeds stay in
 * the second half.
 */
#include "model/string_halves.h"

#include "platform/string_table.h"

namespace {

constexpr UINT IDS_UNKNOWN = 2154;

std::string TextOrUnknown(UINT id)
{
    const char* text = AfxFindString(id);
    return text ? std::string(text) : LoadString(IDS_UNKNOWN);
}

}  // namespace

std::string LoadStringBeforeNewline(UINT id)
{
    const std::string text = TextOrUnknown(id);
    // Without a line feed find returns npos, and substr then takes everything.
    return text.substr(0, text.find('\n'));
}

std::string LoadStringAfterNewline(UINT id)
{
    const std::string text = TextOrUnknown(id);
    const size_t lf = text.find('\n');
    return lf == std::string::npos ? text : text.substr(lf + 1);
}
