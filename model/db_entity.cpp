#include "model/db_entity.h"

#include "model/layer.h"
#include "model/le_bytes.h"
#include "platform/resource_ids.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDBEntity, CDBItem)

namespace {

constexpr int kClipLayerField = 32;  // the name, cut to 31 characters, and its terminator

}  // namespace

void CDBEntity::Show(CViewport* vp, int show)
{
    ShowIf(vp, show, !m_layer || m_layer->IsOn());
}

int CDBEntity::IsVisible() const
{
    return GetVisibleFlag() && (!m_layer || m_layer->IsOn()) ? 1 : 0;
}

int CDBEntity::AddContextCommands(CWordArray& ids) const
{
    const WORD commands[] = {WORD(ID_MODIFY_DELETE), WORD(ID_MODIFY_MOVE), WORD(ID_MODIFY_COPY),
                             WORD(ID_TOOLS_GROUP)};
    return WordArrayAppend(ids, commands, int(sizeof commands / sizeof commands[0]));
}

void CDBEntity::SetExportMark(int mark)
{
    StoreExportMark(mark);
}

int CDBEntity::Move(const CPt2&)
{
    return 0;
}

int CDBEntity::Scale(const CPt2&, double)
{
    return 0;
}

int CDBEntity::Rotate(const CPt2&, double)
{
    return 0;
}

int CDBEntity::Mirror(const CPt2[2])
{
    return 0;
}

CDBEntity* CDBEntity::Clone(CDBEntity* into) const
{
    if (!into)
        into = CreateNew();
    if (!into)
        return nullptr;
    into->SetFlags(0xFF, 0);
    into->SetFlags(GetFlags(), 1);
    into->m_color = m_color;
    into->m_layer = m_layer;
    return into;
}

int CDBEntity::IsNonCurve() const
{
    return 0;
}

CDBEntity* CDBEntity::CreateNew() const
{
    return new CDBEntity;
}

int CDBEntity::GetColor() const
{
    return m_color == DB_COLOR_BYLAYER && m_layer ? m_layer->GetColor() : m_color;
}

void CDBEntity::SetColor(int index)
{
    m_color = index;
}

int CDBEntity::GetDirection(CPt2&) const
{
    return 0;
}

void CDBEntity::SetGroup(const CDBItem* group)
{
    SetGroupId(group ? group->GetId() : 0);
}

void CDBEntity::ClearGroup()
{
    SetGroupId(0);
}

void CDBEntity::SetLayer(CLayer* layer)
{
    m_layer = layer;
}

int CDBEntity::WriteClipRecord(void* buf) const
{
    if (buf) {
        unsigned char* p = static_cast<unsigned char*>(buf);
        std::memset(p, 0, DB_CLIP_HEADER_SIZE);
        LePutI32(p, DB_CLIP_HEADER_SIZE);
        LePutU16(p + 4, uint16_t(GetColor()));
        if (m_layer) {
            const size_t len = std::strlen(m_layer->GetName());
            std::memcpy(p + 6, m_layer->GetName(), len < kClipLayerField - 1 ? len : kClipLayerField - 1);
        }
    }
    return DB_CLIP_HEADER_SIZE;
}

int CDBEntity::IsDuplicateOf(const CDBEntity* other) const
{
    if (!other || other->GetType() != GetType())
        return 0;
    return LayerNamesEqual(m_layer ? m_layer->GetName() : "", other->m_layer ? other->m_layer->GetName() : "");
}

int CDBEntity::MirrorAbout(const CPt2& p1, const CPt2& p2)
{
    const CPt2 line[2] = {p1, p2};
    return Mirror(line);
}
