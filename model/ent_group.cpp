#include "model/ent_group.h"

#include "kernel/geo_box.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/clip_block.h"
#include "model/database.h"
#include "model/ent_helpers.h"
#include "model/ent_list_utils.h"
#include "model/pick_region.h"
#include "model/viewport.h"
#include "platform/resource_ids.h"
#include "platform/string_table.h"
#include "shell/settings/number_format.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGroup, CDBEntity)

namespace {
constexpr unsigned IDS_INFO_GROUP = 2305;
constexpr int kClipGroup = 6;
constexpr int kGroupBlockSize = 10;

CDBEntity* MemberOf(const GeoListNode* n)
{
    return static_cast<CDBEntity*>(LstData(n));
}
}  // namespace

CGroup::CGroup() : m_members(LstCreate()) {}

CGroup::~CGroup()
{
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        delete MemberOf(n);
    LstDestroy(m_members);
}

int CGroup::GetMemberCount() const
{
    return m_members ? m_members->count : 0;
}

GeoList* CGroup::Explode(GeoList* out)
{
    if (!out)
        out = LstCreate();
    if (!out)
        return nullptr;
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n)) {
        MemberOf(n)->ClearGroup();
        LstAppend(out, MemberOf(n));
    }
    LstClear(m_members);
    m_deletedWithGroup.clear();
    return out;
}

void CGroup::AppendMember(CDBEntity* member)
{
    if (member && LstAppend(m_members, member) && GetId())
        member->SetGroup(this);
}

int CGroup::AddMembers(GeoList* entities)
{
    for (GeoListNode* n = LstHead(entities); n; n = LstTail(n))
        AppendMember(MemberOf(n));
    if (GetId())
        UpdateExtents();
    else
        LstClear(entities);
    return 1;
}

int CGroup::RemoveMember(CDBEntity* member)
{
    GeoListNode* node = member ? LstFind(m_members, member) : nullptr;
    if (!node)
        return 0;
    LstRemoveNode(m_members, node);
    m_deletedWithGroup.erase(std::remove(m_deletedWithGroup.begin(), m_deletedWithGroup.end(), member),
                             m_deletedWithGroup.end());
    member->ClearGroup();
    UpdateExtents();
    return 1;
}

int CGroup::InsertMember(CDBEntity* member, int index)
{
    GeoListNode* before = nullptr;
    for (GeoListNode* n = LstHead(m_members); n && index > 0; n = LstTail(n), --index)
        before = n;
    if (!member || !LstInsertAfter(m_members, before, member))
        return 0;
    if (GetId())
        member->SetGroup(this);
    UpdateExtents();
    return 1;
}

int CGroup::MemberIndex(const CDBEntity* member) const
{
    int index = 0;
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n), ++index)
        if (LstData(n) == member)
            return index;
    return -1;
}

void CGroup::UpdateExtents()
{
    DbListExtents(m_members, m_box);
}

void CGroup::Draw(CViewport* vp, int mode)
{
    if (!vp)
        return;
    if (mode == VP_ERASE) {
        InvalidateExtents(vp);
        return;
    }
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        MemberOf(n)->Draw(vp, mode);
}

int CGroup::HitTest(const CPt2& pick, double* dist) const
{
    int hit = 0;
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        hit |= MemberOf(n)->HitTest(pick, dist);
    return hit;
}

int CGroup::IsInRegion(const CPickRegion* region) const
{
    if (!region || region->includeGroupMembers || !GetMemberCount())
        return 0;
    const int byBox = RegionBoxTest(m_box, region);
    if (byBox >= 0)
        return byBox;
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        if (MemberOf(n)->IsInRegion(region))
            return 1;
    return 0;
}

const GeoBox* CGroup::GetExtentsBox() const
{
    return GetMemberCount() ? &m_box : nullptr;
}

void CGroup::SetSelected(int selected)
{
    CDBEntity::SetSelected(selected);
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        MemberOf(n)->SetSelected(selected);
}

void CGroup::SetHighlighted(int highlighted)
{
    CDBEntity::SetHighlighted(highlighted);
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        MemberOf(n)->SetHighlighted(highlighted);
}

void CGroup::SetFlags(int mask, int on)
{
    CDBEntity::SetFlags(mask, on);
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        MemberOf(n)->SetFlags(mask, on);
}

void CGroup::SetLayer(CLayer* layer)
{
    CDBEntity::SetLayer(layer);
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        MemberOf(n)->SetLayer(layer);
}

int CGroup::Delete(CViewport* vp)
{
    // Added to, not replaced: a second Delete finds nothing live and must not forget.
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n)) {
        CDBEntity* member = MemberOf(n);
        if (member->IsDeleted())
            continue;
        member->Delete(nullptr);
        m_deletedWithGroup.push_back(member);
    }
    CDBEntity::Delete(vp);
    return 1;
}

int CGroup::Undelete(CViewport* vp)
{
    CDBEntity::Undelete(vp);
    for (CDBEntity* member : m_deletedWithGroup)
        member->Undelete(nullptr);
    m_deletedWithGroup.clear();
    return 1;
}

int CGroup::OnAddedToDatabase(CDatabase* db, int id)
{
    CDBEntity::OnAddedToDatabase(db, id);
    // Members are looked for by pointer: their ids are not to be trusted while they move.
    if (db && GetMemberCount() && !db->HasItem(MemberOf(LstHead(m_members)))) {
        for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n)) {
            MemberOf(n)->ClearGroup();
            db->AddEntity(MemberOf(n), 0, nullptr);
            MemberOf(n)->SetGroup(this);
        }
    }
    UpdateExtents();
    return 1;
}

int CGroup::OnRemovedFromDatabase(CDatabase* db)
{
    if (db && GetMemberCount() && db->HasItem(MemberOf(LstHead(m_members))))
        for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
            db->RemoveEntity(MemberOf(n));
    return 1;
}

int CGroup::Move(const CPt2& delta)
{
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        MemberOf(n)->Move(delta);
    if (GetMemberCount())
        m_box = GeoBox{m_box.xmin + delta.x, m_box.ymin + delta.y, m_box.xmax + delta.x, m_box.ymax + delta.y};
    return 1;
}

int CGroup::Scale(const CPt2& centre, double factor)
{
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        MemberOf(n)->Scale(centre, factor);
    UpdateExtents();
    return 1;
}

int CGroup::Rotate(const CPt2& centre, double angle)
{
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        MemberOf(n)->Rotate(centre, angle);
    UpdateExtents();
    return 1;
}

int CGroup::Mirror(const CPt2 line[2])
{
    int all = 1;
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        all &= MemberOf(n)->Mirror(line) ? 1 : 0;
    UpdateExtents();
    return all;
}

CDBEntity* CGroup::Clone(CDBEntity* into) const
{
    CGroup* fresh = into ? nullptr : new CGroup;
    CDBEntity* clone = CDBEntity::Clone(into ? into : fresh);
    CGroup* group = clone && clone->IsKindOf(RUNTIME_CLASS(CGroup)) ? static_cast<CGroup*>(clone) : nullptr;
    for (GeoListNode* n = LstHead(m_members); group && n; n = LstTail(n))
        group->AppendMember(MemberOf(n)->Clone(nullptr));
    return clone;
}

int CGroup::AddContextCommands(CWordArray& ids) const
{
    const WORD own = WORD(ID_TOOLS_UNGROUP);
    WordArrayAppend(ids, &own, 1);
    return CDBEntity::AddContextCommands(ids);
}

int CGroup::GetInfoText(int kind, std::string& text) const
{
    if (kind != 0 && kind != 1)
        return 0;
    char buf[256];
    FormatPrecision(buf, sizeof buf, LoadString(IDS_INFO_GROUP).c_str(), GetMemberCount());
    text = buf;
    return 1;
}

int CGroup::WriteGroupRecord(void* buf, int kind) const
{
    // Members without a record of their own (a text too long for it) are not counted,
    // or the reader would take the records after the group for them.
    int written = 0;
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        written += MemberOf(n)->WriteClipRecord(nullptr) > 0 ? 1 : 0;
    if (written > 0xFFFF)
        return 0;  // the count field cannot hold them: no record rather than a corrupt one
    unsigned char* p = static_cast<unsigned char*>(buf);
    if (p) {
        CDBEntity::WriteClipRecord(p);
        unsigned char* block = p + DB_CLIP_HEADER_SIZE;
        ClipPutTypeBlock(block, kind, kGroupBlockSize);
        LePutU16(block + 8, uint16_t(written));
    }
    int size = DB_CLIP_HEADER_SIZE + kGroupBlockSize;
    for (GeoListNode* n = LstHead(m_members); n; n = LstTail(n))
        size += MemberOf(n)->WriteClipRecord(p ? p + size : nullptr);
    return size;
}

int CGroup::WriteClipRecord(void* buf) const
{
    return WriteGroupRecord(buf, kClipGroup);
}
