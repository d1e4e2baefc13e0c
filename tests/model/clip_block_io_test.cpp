// Copy and paste through the private clipboard block: byte-exact records of the real
// entities, the round trip of every kind into another database, layers made on the way,
// and malformed blocks that change nothing.
#include "model/clip_block_io.h"

#include "clip_bytes_support.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/clip_block_parse.h"
#include "model/database.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_pline.h"
#include "model/ent_point.h"
#include "model/ent_text.h"
#include "model/font_attr.h"
#include "model/layer.h"
#include "platform/ui_services.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The entities of a list, freed with it; the database owns the entities.
struct List {
    // Must not be copied, as both copies would destroy the same list.
    List() : list(LstCreate()) {}
    ~List() { LstDestroy(list); }
    // Returns the list itself so calls can be chained. In List().Add(x).list the temporary lives
    // until the end of the full expression, so the pointer is good for the call it is passed to
    // and must not be stored.
    List& Add(CDBItem* item)
    {
        LstAppend(list, item);
        return *this;
    }
    GeoList* list;
};

// A layer that already exists is returned as it is, and color is then ignored.
CLayer* Layer(CDatabase& db, const char* name, int color)
{
    if (CLayer* layer = db.FindLayer(name))
        return layer;
    auto* layer = new CLayer(name, color, 1);
    db.AddLayer(layer);
    return layer;
}

// Returns the pointer with its own type, so a test can create, add and keep an entity in one
// expression. The layer has to be set this way before a record is written, because the record
// carries the layer's name.
template <class T>
T* Add(CDatabase& db, T* entity, CLayer* layer)
{
    db.AddEntity(entity, 0, layer);
    return entity;
}

// i counts from 0 over the whole item list, in which group members can appear as well. Past the
// end the result is null.
CDBEntity* NthItem(const CDatabase& db, int i)
{
    GeoListNode* n = LstHead(db.GetItems());
    while (n && i-- > 0)
        n = LstTail(n);
    return n ? DbAsEntity(static_cast<CDBItem*>(LstData(n))) : nullptr;
}

// Top-level entities of db in order.
std::vector<CDBEntity*> TopLevel(const CDatabase& db)
{
    // Members of groups sit in the same item list and are told apart by a group id other than 0.
    std::vector<CDBEntity*> out;
    for (GeoListNode* n = LstHead(db.GetItems()); n; n = LstTail(n)) {
        CDBItem* item = static_cast<CDBItem*>(LstData(n));
        if (item->GetGroupId() == 0)
            out.push_back(DbAsEntity(item));
    }
    return out;
}

TEST(ClipBlockIo, OneLineIsTheGoldenBlock)
{
    CDatabase db;
    CLine* line = Add(db, new CLine(0, 0, 10, 5), Layer(db, "Walls", 12));
    const std::vector<unsigned char> block = DbWriteClipboard(&db, List().Add(line).list);
    // 28 bytes of block header and one record of 80: 40 common to the records, then a type block
    // of 40, which is 8 for its own header and 32 for four doubles.
    ASSERT_EQ(block.size(), 108u);
    EXPECT_EQ(block, ClipBytes().Line(0, 0, 10, 5, "Walls", 12).Block());
}

TEST(ClipBlockIo, TextAndGroupRecordSizes)
{
    CDatabase db;
    CLayer* layer = Layer(db, "0", 7);
    CFontAttr arial;
    arial.SetFont("Arial", 0);
    CText* text = Add(db, new CText(CPt2(1, 2), 3, 0, 0, "abc", arial), layer);
    CDBPoint* after = Add(db, new CDBPoint(CPt2(4, 4)), layer);
    // With a null buffer the call writes nothing and only returns the size: 40 common bytes and a
    // type block of 66.
    EXPECT_EQ(text->WriteClipRecord(nullptr), 106);
    const std::vector<unsigned char> block = DbWriteClipboard(&db, List().Add(text).Add(after).list);
    // The point takes 64 bytes: 40, then 8 and two doubles.
    ASSERT_EQ(block.size(), 28u + 106 + 64);
    EXPECT_EQ(block[28 + 40 + 4], 66);                       // the type block's size
    // Both strings are built with length 6 so that the closing NUL is compared too. The name fills
    // bytes 100 to 105 and ends the record.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[28 + 96 + 4]), 6), std::string("Arial\0", 6));
    // The text record is not padded, so the point starts at 28 + 106 = 134, and its kind is found
    // 40 bytes further on.
    EXPECT_EQ(block[28 + 106 + 40], CLIP_KIND_POINT);       // the next record right after the NUL

    CDatabase pasted;
    ASSERT_EQ(DbReadClipboard(block.data(), block.size(), &pasted), 1);
    CText* back = dynamic_cast<CText*>(NthItem(pasted, 0));
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->GetText(), "abc");
    EXPECT_STREQ(back->GetFont()->GetName(), "Arial");

    auto* group = new CGroup;
    GeoList* members = LstCreate();
    LstAppend(members, new CLine(0, 0, 1, 0));
    LstAppend(members, new CLine(1, 0, 1, 1));
    group->AddMembers(members);
    // Frees the list only; its entities now belong to the group.
    LstDestroy(members);
    Add(db, group, layer);
    // Two lines of 80 each leave 50 for the group itself: 40 common bytes, 8 for the type block's
    // header and 2 for the member count.
    EXPECT_EQ(group->WriteClipRecord(nullptr), 210);
}

TEST(ClipBlockIo, EveryKindRoundTrips)
{
    CDatabase db;
    CLayer* walls = Layer(db, "Walls", 12);
    CLayer* notes = Layer(db, "Notes", 3);
    const GeoPt2 c{2, 3};
    CFontAttr stroke;
    stroke.SetFont("Default", 0x100);
    // The last point repeats the first, which makes four segments and a closed outline.
    const GeoPt2 square[5] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
    // The order matters: the checks below pick the text, the polyline and the group by their index
    // in this list.
    std::vector<CDBEntity*> originals = {
        Add(db, new CLine(0, 0, 10, 5), walls),
        Add(db, new CArc(CrvNewArc(&c, 2, 0.5, 1.25, -1)), walls),
        Add(db, new CCircle(CPt2(5, 5), 1.5), notes),
        Add(db, new CText(CPt2(1, 2), 3, 0.5, 1, "Etch", stroke), notes),
        Add(db, new CDBPoint(CPt2(7, 8)), walls),
        Add(db, new CPline(CrvNewPlinePts(square, 5)), walls),
    };
    auto* group = new CGroup;
    GeoList* members = LstCreate();
    LstAppend(members, new CLine(20, 0, 21, 0));
    LstAppend(members, new CDBPoint(CPt2(22, 2)));
    group->AddMembers(members);
    LstDestroy(members);
    originals.push_back(Add(db, group, notes));

    List list;
    for (CDBEntity* e : originals)
        list.Add(e);
    const std::vector<unsigned char> block = DbWriteClipboard(&db, list.list);
    CDatabase pasted;
    ASSERT_EQ(DbReadClipboard(block.data(), block.size(), &pasted), 1);
    // Compared at top level, since the pasted group brings its members into the item list as well.
    const std::vector<CDBEntity*> back = TopLevel(pasted);
    ASSERT_EQ(back.size(), originals.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i]->GetType(), originals[i]->GetType()) << i;
        EXPECT_EQ(back[i]->GetStoredColor(), DB_COLOR_BYLAYER) << i;
        EXPECT_STREQ(back[i]->GetLayer()->GetName(), originals[i]->GetLayer()->GetName()) << i;
        // Groups and polylines are left out of this comparison and have their own checks below.
        if (originals[i]->GetType() != DB_ITEM_GROUP && originals[i]->GetType() != DB_ITEM_PLINE) {
            EXPECT_TRUE(back[i]->IsDuplicateOf(originals[i])) << i;
        }
    }
    // The layers were made with the colours of the records.
    EXPECT_EQ(pasted.FindLayer("walls")->GetColor(), 12);
    EXPECT_EQ(pasted.FindLayer("NOTES")->GetColor(), 3);
    auto* text = static_cast<CText*>(back[3]);
    EXPECT_STREQ(text->GetFont()->GetName(), "Default");
    EXPECT_EQ(text->GetFont()->GetAttr(), 0x100u);

    // The closed polyline comes back open, every segment flagged as one.
    auto* pline = static_cast<CPline*>(back[5]);
    EXPECT_EQ(pline->IsClosed(), 0);
    ASSERT_EQ(pline->GetMemberCount(), 4);
    for (GeoListNode* n = LstHead(pline->GetMembers()); n; n = LstTail(n))
        EXPECT_TRUE(static_cast<CDBItem*>(LstData(n))->TestFlags(DB_FLAG_SEGMENT));
    // The group's members joined it on its layer.
    auto* g = static_cast<CGroup*>(back[6]);
    ASSERT_EQ(g->GetMemberCount(), 2);
    // The layer is compared by pointer: members must share the group's layer object, not merely
    // one of the same name.
    for (GeoListNode* n = LstHead(g->GetMembers()); n; n = LstTail(n))
        EXPECT_EQ(DbAsEntity(static_cast<CDBItem*>(LstData(n)))->GetLayer(), g->GetLayer());
}

TEST(ClipBlockIo, LayersOfTheTarget)
{
    // A red entity on a layer the target lacks makes that layer red; on an existing layer
    // it takes that layer's colour. A 40-character name arrives cut to 31.
    const std::string longName(40, 'L');
    const std::vector<unsigned char> block =
        ClipBytes().Line(0, 0, 1, 1, "Red", 12).Line(0, 0, 2, 2, "Blue", 12).Point(1, 1, longName, 2).Block();
    CDatabase target;
    CLayer* blue = Layer(target, "BLUE", 9);
    // A new database may already hold layers, so the test counts from here. Two are added, Red and
    // the cut name, while Blue finds the existing BLUE.
    const int layersBefore = target.GetLayers()->count;
    ASSERT_EQ(DbReadClipboard(block.data(), block.size(), &target), 1);
    ASSERT_NE(target.FindLayer("Red"), nullptr);
    EXPECT_EQ(target.FindLayer("Red")->GetColor(), 12);
    EXPECT_EQ(NthItem(target, 1)->GetLayer(), blue);
    // The record says 12, but the entity shows the 9 of the layer it landed on.
    EXPECT_EQ(NthItem(target, 1)->GetColor(), 9);
    EXPECT_EQ(target.GetLayers()->count, layersBefore + 2);
    EXPECT_STREQ(NthItem(target, 2)->GetLayer()->GetName(), std::string(31, 'L').c_str());

    CDatabase source;
    CLine* line = Add(source, new CLine(0, 0, 1, 0), Layer(source, longName.c_str(), 4));
    const std::vector<unsigned char> written = DbWriteClipboard(&source, List().Add(line).list);
    ASSERT_EQ(written.size(), 108u);
    // The name starts at byte 6 of the record. Its 31st character sits at 6 + 30 and the closing
    // NUL at 6 + 31, so the field has room for 32 bytes.
    EXPECT_EQ(written[28 + 6 + 30], 'L');
    EXPECT_EQ(written[28 + 6 + 31], 0);
}

// A text too long for its length byte has no record; a group holding one still reads
// back with its other members, and the record after it stays its own.
TEST(ClipBlockIo, GroupWithATextTooLongToCopy)
{
    CDatabase db;
    CLayer* layer = Layer(db, "0", 7);
    auto* group = new CGroup;
    GeoList* members = LstCreate();
    // One byte counts to 255 at most, so 300 characters cannot be stated.
    LstAppend(members, new CText(CPt2(0, 0), 1, 0, 0, std::string(300, 'x').c_str(), CFontAttr()));
    LstAppend(members, new CLine(0, 0, 1, 0));
    group->AddMembers(members);
    LstDestroy(members);
    Add(db, group, layer);
    CDBPoint* after = Add(db, new CDBPoint(CPt2(5, 5)), layer);
    const std::vector<unsigned char> block = DbWriteClipboard(&db, List().Add(group).Add(after).list);
    CDatabase pasted;
    ASSERT_EQ(DbReadClipboard(block.data(), block.size(), &pasted), 1);
    const std::vector<CDBEntity*> back = TopLevel(pasted);
    ASSERT_EQ(back.size(), 2u);
    // Only the line arrives. Had the group counted the missing text as well, the reader would have
    // looked for a second member in the point's record.
    EXPECT_EQ(static_cast<CGroup*>(back[0])->GetMemberCount(), 1);
    EXPECT_EQ(back[1]->GetType(), DB_ITEM_POINT);
}

// 65,536 members do not fit the record's count: the group is left out of the block, and
// what follows it still reads.
TEST(ClipBlockIo, GroupTooLargeForItsCount)
{
    CDatabase db;
    CLayer* layer = Layer(db, "0", 7);
    auto* group = new CGroup;
    GeoList* members = LstCreate();
    // A count of two bytes ends at 65535, one less than the members made here.
    for (int i = 0; i < 65536; ++i)
        LstAppend(members, new CLine(i, 0, i, 1));
    group->AddMembers(members);
    LstDestroy(members);
    Add(db, group, layer);
    CDBPoint* after = Add(db, new CDBPoint(CPt2(5, 5)), layer);
    // Size 0 stands for no record, and the writer then moves on to the next entity.
    EXPECT_EQ(group->WriteClipRecord(nullptr), 0);
    const std::vector<unsigned char> block = DbWriteClipboard(&db, List().Add(group).Add(after).list);
    CDatabase pasted;
    ASSERT_EQ(DbReadClipboard(block.data(), block.size(), &pasted), 1);
    ASSERT_EQ(TopLevel(pasted).size(), 1u);
    EXPECT_EQ(TopLevel(pasted)[0]->GetType(), DB_ITEM_POINT);
}

TEST(ClipBlockIo, OldTextsAndUnknownKinds)
{
    // Four records but only two entities: the kinds 0 and 8 are passed over by their size, and
    // reading goes on behind them.
    const std::vector<unsigned char> block = ClipBytes()
                                                 .Raw(0, {})
                                                 .OldText("old", 1, 2, 3, 0.5)
                                                 .Raw(8, std::vector<unsigned char>(16, 1))
                                                 .Point(3, 3)
                                                 .Block();
    CDatabase db;
    ASSERT_EQ(DbReadClipboard(block.data(), block.size(), &db), 1);
    ASSERT_EQ(db.GetItemCount(), 2);
    const auto* text = dynamic_cast<const CText*>(NthItem(db, 0));
    ASSERT_NE(text, nullptr);
    std::string s;
    CPt2 at;
    double height = 0, angle = 0;
    // Starts at a value the text cannot report here, so the 0 checked below must have been written
    // by the call.
    int mirror = -1;
    text->GetProperties(&s, &at, &height, &angle, &mirror);
    EXPECT_EQ(s, "old");
    EXPECT_EQ(at.y, 2);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(angle, 0.5);
    EXPECT_EQ(mirror, 0);
    // The old record names no font, so the text takes the default one.
    EXPECT_STREQ(text->GetFont()->GetName(), GetDefaultFont()->GetName());
    EXPECT_EQ(NthItem(db, 1)->GetType(), DB_ITEM_POINT);
}

// A malformed block is refused whole: no entity and no layer arrives, even when its first
// records are sound.
TEST(ClipBlockIo, MalformedBlocksChangeNothing)
{
    std::vector<unsigned char> cut = ClipBytes().Line(0, 0, 1, 1, "New").Text("abc", "", 0, 0, 0, 1, 0, 0).Block();
    // The line's record takes 80 bytes, which puts the text record at 28 + 80. Its length byte, 40
    // + 48 further on, now claims 60 characters where 3 were written.
    cut[28 + 80 + 40 + 48] = 60;  // the text runs past its block
    std::vector<unsigned char> big = ClipBytes().Line(0, 0, 1, 1, "New").Block();
    // The block's first number is its total size, here one byte more than the data really has.
    PutI32(big, 0, int32_t(big.size() + 1));
    // The third block is as long as a header but states a size of 0.
    for (const std::vector<unsigned char>& block : {cut, big, std::vector<unsigned char>(28, 0)}) {
        CDatabase db;
        // Compared with the count before the call, as the sound first line would have brought in
        // the layer "New" if records were applied as they are read.
        const int layers = db.GetLayers()->count;
        EXPECT_EQ(DbReadClipboard(block.data(), block.size(), &db), 0);
        EXPECT_EQ(db.GetItemCount(), 0);
        EXPECT_EQ(db.GetLayers()->count, layers);
    }
    CDatabase db;
    EXPECT_EQ(DbReadClipboard(nullptr, 0, &db), 0);
}

// Random changes of a block written by the entities, read into a database each time: no
// crash, no overrun (sanitizer build), and a refused block leaves the database empty.
TEST(ClipBlockIo, SurvivesRandomMutations)
{
    CDatabase db;
    CLayer* layer = Layer(db, "M", 5);
    CFontAttr font;
    const GeoPt2 c{0, 0}, zig[4] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    List list;
    list.Add(Add(db, new CLine(0, 0, 3, 4), layer))
        .Add(Add(db, new CArc(CrvNewArc(&c, 2, 0.5, 1.5, 1)), layer))
        .Add(Add(db, new CText(CPt2(1, 1), 2, 0, 0, "mutate", font), layer))
        .Add(Add(db, new CPline(CrvNewPlinePts(zig, 4)), layer));
    const std::vector<unsigned char> valid = DbWriteClipboard(&db, list.list);
    // A fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 rng(4711);
    for (int i = 0; i < 20000; ++i) {
        std::vector<unsigned char> b = valid;
        // One to three changes per block. About one in five cuts the block after a random byte,
        // the others overwrite one.
        for (int e = 1 + int(rng() % 3); e > 0; --e) {
            const size_t at = rng() % b.size();
            // The cut keeps at least one byte, so the modulo by b.size() stays valid for the next
            // change.
            if (rng() % 5 == 0)
                b.resize(at + 1);
            else
                b[at] = (unsigned char)rng();
        }
        CDatabase target;
        const int layers = target.GetLayers()->count;
        // A changed block may still be well formed, for instance when only a coordinate was hit,
        // so acceptance is no failure. Only a refusal has to leave the new database as it was.
        if (!DbReadClipboard(b.data(), b.size(), &target)) {
            ASSERT_EQ(target.GetItemCount(), 0);
            ASSERT_EQ(target.GetLayers()->count, layers);
        }
    }
}

}  // namespace
