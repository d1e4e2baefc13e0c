// An entity's place in its group, for an undo record whose change takes the entity out of
// the drawing: while the change stands the entity is no member, so the record alone holds
// it and the group never keeps (or hands on when it is dissolved) a dead member; undoing
// the change puts it back in its place. A group the entity leaves empty is deleted with it.
#pragma once

class CDatabase;
class CDBEntity;
class CGroup;
class CViewport;

class CGroupSeat {
public:
    // The group of db that holds entity as an ordinary member (a polyline's segments have
    // no seat) and its place there; an empty seat otherwise.
    CGroupSeat(CDatabase* db, CDBEntity* entity);

    bool IsHeld() const { return m_group != nullptr; }
    // The entity out of its group, the group deleted softly when that emptied it.
    void Leave(CViewport* vp);
    // The entity back in its place, an emptied group undeleted first.
    void Retake();
    // The record goes while the entity is out: a group it emptied goes too, unless another
    // group holds that one (which destroys it).
    void DestroyEmptied();

private:
    CDatabase* m_db;
    CDBEntity* m_entity;
    CGroup* m_group = nullptr;
    int m_index = -1;
    bool m_emptied = false;
};
