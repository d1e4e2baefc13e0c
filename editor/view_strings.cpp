#include "editor/view_strings.h"

#include "platform/string_table.h"

std::string LoadStringWith(UINT id, const std::string& value)
{
    std::string text = LoadString(id);
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}
