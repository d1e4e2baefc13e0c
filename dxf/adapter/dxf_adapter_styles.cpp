// The STYLE table: one entry for every text style that the drawing's texts name, so that
// no TEXT of the file refers to a style the file lacks.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "dxf/adapter/dxf_adapter_steps.h"
#include "dxf/dxf_writer.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/ent_group.h"
#include "model/ent_text.h"
#include "model/font_attr.h"

namespace {

// The style names of the texts that will be written, in drawing order, each once. Items
// the entity writer skips (display-only or deleted) name none.
void CollectStyles(const GeoList* items, std::vector<std::string>* names)
{
    for (GeoListNode* n = LstHead(items); n; n = LstTail(n)) {
        CDBItem* item = static_cast<CDBItem*>(LstData(n));
        if (item->GetExportMark() || item->IsDeleted())
            continue;
        if (item->GetType() == DB_ITEM_GROUP)
            CollectStyles(static_cast<CGroup*>(item)->GetMembers(), names);
        if (item->GetType() != DB_ITEM_TEXT)
            continue;
        std::string name = DxfTextStyleName(static_cast<CText*>(item));
        if (std::find(names->begin(), names->end(), name) == names->end())
            names->push_back(name);
    }
}

// The font file other programs look for: the stroke font's "txt", a face's TrueType file.
std::string FontFileOf(const std::string& style)
{
    CFontAttr font;
    font.Parse(style.c_str());
    if (!font.IsTrueType())
        return "txt";
    std::string file = font.GetFaceName();
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return file + ".ttf";
}

// No height of its own, width factor 1, upright, last height 0.2.
int WriteStyleEntry(DxfFile* file, const std::string& name)
{
    return DxfWriteString(file, 0, "STYLE") && DxfWriteString(file, 2, name.c_str()) && DxfWriteInt(file, 70, 0) &&
           DxfWriteReal(file, 40, 0.0) && DxfWriteReal(file, 41, 1.0) && DxfWriteReal(file, 50, 0.0) &&
           DxfWriteInt(file, 71, 0) && DxfWriteReal(file, 42, 0.2) &&
           DxfWriteString(file, 3, FontFileOf(name).c_str()) && DxfWriteString(file, 4, "");
}

}  // namespace

std::string DxfTextStyleName(const CText* text)
{
    std::string name;
    text->GetFont()->Format(name);
    return name;
}

int DxfWriteStyleTable(DxfFile* file, const CDatabase* db)
{
    std::vector<std::string> names;
    CollectStyles(db->GetItems(), &names);
    if (names.empty())
        return 1;
    if (!DxfBeginTable(file, DXF_TABLE_STYLE, (int)names.size()))
        return 0;
    for (const std::string& name : names)
        if (!WriteStyleEntry(file, name))
            return 0;
    return DxfEndTable(file);
}
