// A group binds entities so that they are selected, moved, transformed, deleted and
// copied as one. Its members are also items of the group's database and carry its id;
// the group owns them.
#pragma once

#include "model/db_entity.h"

#include <vector>

struct GeoList;

class CGroup : public CDBEntity {
    DECLARE_DYNAMIC(CGroup)
public:
    CGroup();
    ~CGroup() override;  // destroys the members

    // Every member leaves the group and is appended to out (made when null; null when
    // that fails); the members stay in their database.
    virtual GeoList* Explode(GeoList* out);

    // With an id, each entity joins at once; without one, the entities are moved in as
    // they are (the list given is emptied) and join when the group is added. Returns 1.
    int AddMembers(GeoList* entities);
    int RemoveMember(CDBEntity* member);  // 0 when it is not a member
    // Joins as the member at index (the last past the end); 0 when out of memory.
    int InsertMember(CDBEntity* member, int index);
    // The member's position among the members; -1 when it is not one.
    int MemberIndex(const CDBEntity* member) const;
    void UpdateExtents();
    const GeoList* GetMembers() const { return m_members; }
    int GetMemberCount() const;

    int GetType() const override { return DB_ITEM_GROUP; }
    void Draw(CViewport* vp, int mode) override;
    int HitTest(const CPt2& pick, double* dist) const override;
    int IsInRegion(const CPickRegion* region) const override;
    const GeoBox* GetExtentsBox() const override;
    void SetSelected(int selected) override;
    void SetHighlighted(int highlighted) override;
    void SetFlags(int mask, int on) override;
    void SetLayer(CLayer* layer) override;
    // Delete takes out the live members and Undelete brings back only those: a member an
    // edit replaced stays deleted for that edit's undo.
    int Delete(CViewport* vp) override;
    int Undelete(CViewport* vp) override;
    int OnAddedToDatabase(CDatabase* db, int id) override;
    int OnRemovedFromDatabase(CDatabase* db) override;
    int Move(const CPt2& delta) override;
    int Scale(const CPt2& centre, double factor) override;
    int Rotate(const CPt2& centre, double angle) override;
    int Mirror(const CPt2 line[2]) override;
    CDBEntity* Clone(CDBEntity* into) const override;
    int AddContextCommands(CWordArray& ids) const override;
    int GetInfoText(int kind, std::string& text) const override;
    int WriteClipRecord(void* buf) const override;
    int IsNonCurve() const override { return 1; }
    int IsDuplicateOf(const CDBEntity*) const override { return 0; }
    CDBEntity* CreateNew() const override { return nullptr; }
    int GetDirection(CPt2&) const override { return 0; }

protected:
    // The record with a type block of kind (6 or 7) and the members' records after it.
    int WriteGroupRecord(void* buf, int kind) const;
    void AppendMember(CDBEntity* member);

    GeoList* m_members;  // owned, with the members
    std::vector<CDBEntity*> m_deletedWithGroup;  // the members the last Delete took out
    GeoBox m_box{0, 0, 0, 0};
};
