// The selected and highlighted marks of a drawing's items set aside while a command shows
// its own, and put back once it is done: Query over the marks of the Engrave wizard.
#pragma once

#include <utility>
#include <vector>

class CDatabase;
class CDBItem;
class CViewport;

class CKeptMarks {
public:
    // The marks of every marked item of db that belongs to the drawing.
    void Keep(const CDatabase* db);
    // Every kept item gets its marks back and is repainted through vp; nothing stays kept.
    void Restore(CViewport* vp);
    // Forgets the marks (the part of the program that set them let them go).
    void Drop() { m_marks.clear(); }

private:
    std::vector<std::pair<CDBItem*, int>> m_marks;
};
