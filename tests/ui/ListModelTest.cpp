/*
 * Checks ListRowModel, a list of rows keyed by task id where each row has a tick flag and its own
 * look changes. The first test runs a table of change sequences, each on a fresh model. It
 * compares the resulting id order, ticked ids, ticked count, select-all state and index lookup.
 * The second test registers named parts with a template look and changes parts of single rows. It
 * checks that Look lays a row's changes over the template, and that removing a row drops its
 * changes.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "ui/ListModel.h"

namespace {

// One table row holds a label printed on failure and the calls to make on a fresh model. It also
// holds the expected ids in row order, the expected ticked ids in that same order, and the
// expected AllTicked result.
struct ModelCase {
    const char* what;
    std::function<void(ListRowModel&)> steps;
    std::vector<int32_t> ids;
    std::vector<int32_t> ticked;
    bool allTicked;
};

// Appends each id as a ticked row in the given order; every expectation in the table assumes
// appended rows start ticked.
void Append(ListRowModel& model, std::vector<int32_t> ids) {
    for (const int32_t id : ids) {
        model.Append(id, true);
    }
}

// The rows' order, their ticks and the select-all state after each sequence of changes.
TEST(ListModelTest, RowsAndTicksFollowTheirRules) {
    const ModelCase cases[] = {
        {"an empty list is not all ticked", [](ListRowModel&) {}, {}, {}, false},
        {"new rows arrive ticked",
         [](ListRowModel& m) {
             Append(m, {4, 2, 7});
         },
         {4, 2, 7},
         {4, 2, 7},
         true},
        {"one clear row clears the select-all state",
         [](ListRowModel& m) {
             Append(m, {1, 2, 3});
             m.SetTicked(2, false);
         },
         {1, 2, 3},
         {1, 3},
         false},
        {"ticking all ticks the clear rows",
         [](ListRowModel& m) {
             Append(m, {1, 2});
             m.SetTicked(1, false);
             m.TickAll(true);
         },
         {1, 2},
         {1, 2},
         true},
        {"clearing all",
         [](ListRowModel& m) {
             Append(m, {1, 2});
             m.TickAll(false);
         },
         {1, 2},
         {},
         false},
        {"a row added to a cleared list is ticked, the others stay clear",
         [](ListRowModel& m) {
             Append(m, {1});
             m.TickAll(false);
             Append(m, {2});
         },
         {1, 2},
         {2},
         false},
        {"a task id is one row",
         [](ListRowModel& m) {
             Append(m, {5, 5, 6, 5});
         },
         {5, 6},
         {5, 6},
         true},
        {"removing keeps the order of the rest and skips unknown ids",
         [](ListRowModel& m) {
             Append(m, {1, 2, 3, 4, 5});
             m.SetTicked(3, false);
             m.Remove({2, 4, 99});
         },
         {1, 3, 5},
         {1, 5},
         false},
        {"removing the only clear row makes all ticked",
         [](ListRowModel& m) {
             Append(m, {1, 2, 3});
             m.SetTicked(2, false);
             m.Remove({2});
         },
         {1, 3},
         {1, 3},
         true},
        {"removing every row",
         [](ListRowModel& m) {
             Append(m, {1, 2});
             m.Remove({2, 1});
         },
         {},
         {},
         false},
        {"a tick of an unknown row changes nothing",
         [](ListRowModel& m) {
             Append(m, {1});
             m.SetTicked(8, false);
         },
         {1},
         {1},
         true},
    };
    // A new model for each case keeps one case's rows out of the next.
    for (const ModelCase& c : cases) {
        ListRowModel model;
        c.steps(model);
        EXPECT_EQ(model.TaskIds(), c.ids) << c.what;
        EXPECT_EQ(model.TickedTaskIds(), c.ticked) << c.what;
        // TickedCount is checked against the expected ticked list so it cannot drift from
        // TickedTaskIds. For example, removing 2 and 4 from rows 1 to 5 with 3 cleared leaves two
        // ticked rows for both.
        EXPECT_EQ(model.TickedCount(), c.ticked.size()) << c.what;
        EXPECT_EQ(model.AllTicked(), c.allTicked) << c.what;
        // IndexOf must give each id's position in the expected order, so the indexes close up
        // after removals: in the removal case, 5 moves from index 4 to index 2.
        for (size_t i = 0; i < c.ids.size(); ++i) {
            EXPECT_EQ(model.IndexOf(c.ids[i]), i) << c.what;
        }
    }
}

// A row shows the template's look except where it was changed; a change belongs to its row only and
// goes with it.
TEST(ListModelTest, ChangesLieOverTheTemplateLookOfTheirRowOnly) {
    ListRowModel model;
    RowPartLook button;
    button.text = "compress";
    button.toolTip = "tip";
    const auto buttonPart = model.Part("button", button);
    const auto barPart = model.Part("bar");
    // Asking for a registered part name without a look gives back the handle from the first
    // registration, not a new one.
    EXPECT_EQ(model.Part("button"), buttonPart);  // registered once
    Append(model, {1, 2, 3});

    // Change gives a writable override for one row and part. Repeated calls for the same row and
    // part edit the same override, so both the text and the enabled change stick.
    model.Change(2, buttonPart)->text = "compressing";
    model.Change(2, buttonPart)->enabled = false;
    model.Change(2, barPart)->value = 40;
    // An id with no row gives no override to write to.
    EXPECT_EQ(model.Change(9, buttonPart), nullptr);

    const RowPartLook changed = model.Look(2, buttonPart);
    EXPECT_EQ(changed.text, "compressing");
    // Fields the row never changed, such as the tool tip, still come from the template look.
    EXPECT_EQ(changed.toolTip, "tip");
    EXPECT_FALSE(changed.enabled);
    EXPECT_TRUE(changed.visible);
    EXPECT_EQ(model.Look(2, barPart).value, 40);
    EXPECT_EQ(model.Look(1, buttonPart).text, "compress");
    EXPECT_TRUE(model.Look(3, buttonPart).enabled);

    model.Remove({2});
    // After Remove, the old overrides went with the removed row, so the re-added id shows the
    // template again.
    model.Append(2, true);  // the same id again is a new row with nothing changed
    EXPECT_EQ(model.Look(2, buttonPart).text, "compress");
    // The bar part was registered without a look, so its value reads as 0.
    EXPECT_EQ(model.Look(2, barPart).value, 0);
}

}  // namespace
