// A board list's lookup by cell keeps finding the first element of the list in the cell, in
// list order, as elements come, go and move, with more than one in a cell as well.
#include <gtest/gtest.h>

#include <vector>

#include "board/BoardGlobals.h"
#include "board/CandyBlock.h"
#include "platform/Ref.h"

namespace {

using platform::RefPtr;

class CellIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        createBoardLists();
        g_pCovers->clear();
    }
    void TearDown() override { g_pCovers->clear(); }
    CandyBlock* element(int pos) {
        made.emplace_back(CandyBlock::create());
        made.back()->setPos(pos);
        return made.back().get();
    }
    std::vector<RefPtr<CandyBlock>> made;
};

TEST_F(CellIndexTest, FindsTheFirstOfTheListInACellThroughComingGoingAndMoving) {
    ElementList& list = *g_pCovers;
    CandyBlock* a = element(5);
    CandyBlock* b = element(5);
    CandyBlock* outside = element(7);  // in no list
    list.pushBack(a);
    list.pushBack(b);
    EXPECT_EQ(list.atCell(5), a);  // two in one cell: the first of the list
    a->setPos(6);
    EXPECT_EQ(list.atCell(5), b);
    EXPECT_EQ(list.atCell(6), a);
    outside->setPos(8);  // moves of elements the list does not hold change nothing
    outside->setPos(6);
    EXPECT_EQ(list.atCell(6), a);
    EXPECT_EQ(list.atCell(8), nullptr);
    CandyBlock* c = element(6);
    list.insert(0, c);  // ahead of a in the same cell
    EXPECT_EQ(list.atCell(6), c);
    list.eraseObject(c);
    EXPECT_EQ(list.atCell(6), a);
    b->setPos(130);  // above the board, still indexed
    EXPECT_EQ(list.atCell(5), nullptr);
    EXPECT_EQ(list.atCell(130), b);
    b->setPos(600);  // past the index: found by walking
    EXPECT_EQ(list.atCell(600), b);
    b->setPos(5);
    EXPECT_EQ(list.atCell(5), b);
    list.erase(0);  // a
    EXPECT_EQ(list.atCell(6), nullptr);
    EXPECT_EQ(list.atCell(5), b);
}

}  // namespace
