#include "model/ShapeGraphic.h"
#include "model/VLDGroup.h"

#include "attributes/VLDShadow.h"

#include "platform/AttributedString.h"
#include "platform/RecordingGraphicsContext.h"

#include "TextFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

using MemberList = std::vector<Ref<VLDGraphic>>;

// A kind of group of its own, to show that conversions keep the receiver's kind.
class KindOfGroup : public VLDGroup {
public:
    static constexpr std::string_view kClassName = "TestKindOfGroup";
    std::string_view className() const override { return kClassName; }

protected:
    // A rebuilt group answers with this class name only if the new object really is a KindOfGroup,
    // since className is virtual. This override makes one, and the rotation test compares the
    // class name of the result to prove it was used.
    Ref<VLDGraphic> makeGraphicOfSameClass() const override { return platform::make<KindOfGroup>(); }
};

// A shape that converts into pieces, cuts into two halves and inserts a vertex by splitting in three, and
// offers nested pivot knobs; it counts what it is asked.
class WorkShape : public ShapeGraphic {
public:
    std::string_view className() const override { return name; }
    MemberList convertForRotation() const override { return pieces("rotated"); }
    // Pieces come back only when the target equals rotationConversion exactly. For every other
    // target the list is empty, which is how a member says that it has no such conversion.
    MemberList convertToClass(std::string_view target) const override {
        return target == rotationConversion ? pieces("converted") : MemberList{};
    }
    MemberList cutWithGraphicKnife(GraphicKnife&) override { return pieces("cut"); }
    MemberList addVertexWithGraphicKnife(GraphicKnife&) override { return pieces("inserted", 3); }
    std::int64_t numberNestedPivotKnobs() const override { return nestedKnobs; }
    std::int64_t pivotNestedKnobUnderPoint(Point) const override {
        // Counted on every call, even when the answer is 0, so that a test can prove a member was
        // not asked at all. The counter is mutable because the question is const.
        ++pivotQuestions;
        return knobUnderPoint;
    }
    // The returned point holds the member-local knob number in x and the member's id in y. Thus
    // (2, 3) reads as knob 2 of the member with id 3, and a wrong member or a wrong offset shows
    // at once.
    Point nestedPivotForKnob(std::int64_t knob) const override { return {static_cast<double>(knob), id}; }
    void drawLibRecordInRect(platform::GraphicsContext&, const Rect& rect) const override {
        // Stores the rect instead of drawing, so the layout the group computed can be compared as
        // numbers. An empty list afterwards means the member was never asked to draw.
        libRecordRects.push_back(rect);
    }

    // The prefix tells which conversion ran and the number gives the order: pieces("inserted", 3)
    // yields inserted0, inserted1 and inserted2. All pieces take the same rect as this shape, so
    // only their names tell them apart. With refusesConversion set the list is empty whatever the
    // count, which covers rotation, class conversion, cutting and inserting alike.
    MemberList pieces(const std::string& how, std::size_t count = 2) const {
        if (refusesConversion)
            return {};
        MemberList made;
        for (std::size_t i = 0; i < count; ++i) {
            const Ref<ShapeGraphic> piece = shapeGraphic(shape);
            piece->setNameGraphic(how + std::to_string(i));
            made.push_back(piece);
        }
        return made;
    }

    // A view, not a copy: whatever text is assigned here must outlive the shape. The tests assign
    // string literals, which do.
    std::string_view name = "TestWorkShape";
    bool refusesConversion = false;
    std::int64_t nestedKnobs = 0;
    std::int64_t knobUnderPoint = 0;
    double id = 0;
    mutable int pivotQuestions = 0;
    mutable std::vector<Rect> libRecordRects;
};

Ref<WorkShape> workShape(const Rect& rect, const std::string& tagString = "") {
    const Ref<WorkShape> shape = platform::make<WorkShape>();
    shape->shape = rect;
    shape->setGraphicTagString(tagString);
    return shape;
}

// A document that tells for how many members each conversion counted the tags, and whether every fresh
// tag was set while they were counted.
class TagCountingDocument : public FakeDocument {
public:
    void withTagsCounted(std::size_t graphics, const std::function<void()>& work) override {
        // Recorded before the work runs, so an enclosing conversion stands ahead of those nested
        // in it, and counted.front() is the outermost one.
        counted.push_back(graphics);
        inside = true;
        // The work has to run here, between the two changes of the flag: the conversion itself is
        // inside this callback, and tags it sets are recognised as covered only while the flag is
        // true.
        work();
        inside = false;
    }
    void setTagStringForGraphic(VLDGraphic& graphic, std::uint32_t tag, std::string tagString) override {
        // Latches: one tag set while no count is running keeps this true for the rest of the
        // document's life, so a single check at the end of a test covers all earlier conversions.
        setOutside = setOutside || !inside;
        FakeDocument::setTagStringForGraphic(graphic, tag, std::move(tagString));
    }

    std::vector<std::size_t> counted;
    bool inside = false;
    bool setOutside = false;
};

// Pieces made by WorkShape carry a name and report it, while members without one report their tag.
// A group with A untouched and B cut therefore reads A, cut0, cut1 in one list.
std::vector<std::string> namesOf(const VLDGroup& group) {
    std::vector<std::string> names;
    for (const Ref<VLDGraphic>& member : group.groupArray())
        names.push_back(member->nameGraphic().value_or(member->graphicTagString()));
    return names;
}

// A knife whose search finds what it is told: the cut on the first tested graphic bearing cutTag, and a
// mark for each (tag string, point) of marks on the tested graphics bearing that tag.
class FakeKnife : public platform::Object, public GraphicKnife {
public:
    const MemberList& graphicsForKnife() const override { return tested; }
    void setGraphicsForKnife(MemberList graphics) override { tested = std::move(graphics); }
    // Searches only the graphics in tested at this moment, so the same tags give other results
    // once the list is swapped. With the group in the list a mark on A is not found; with the
    // group's members in the list it is. Results of an earlier check are replaced, while point is
    // left as it was.
    void runIntersectCheckWithFlags(platform::ModifierFlags flags) override {
        ++checks;
        checkedFlags = flags;
        cut = find(cutTag);
        foundMarks.clear();
        // Marks whose tag is on none of the tested graphics are skipped, so foundMarks can be
        // shorter than marks and its indices need not match. The order of the remaining marks is
        // kept, which the equal-distance case relies on.
        for (const auto& [tagString, point] : marks)
            if (VLDGraphic* graphic = find(tagString))
                foundMarks.push_back({graphic, point});
    }
    // A multi-knife has a cut point while it has marks, as the multi-knife does.
    bool haveCutPoint() const override { return cut != nullptr || (multi && !foundMarks.empty()); }
    VLDGraphic* graphicToCut() const override { return cut; }
    Point cutPoint() const override { return point; }
    PathKnifeCut knifeCut() const override { return {false, 0, 0, point, 0.5}; }
    bool isMultiKnife() const override { return multi; }
    std::size_t cutMarkCount() const override { return foundMarks.size(); }
    VLDGraphic* cutMarkGraphicToCut(std::size_t index) const override {
        return index < foundMarks.size() ? foundMarks[index].graphic : nullptr;
    }
    Point cutMarkCutPoint(std::size_t index) const override {
        return index < foundMarks.size() ? foundMarks[index].point : Point();
    }
    // Makes one found mark the current cut, so that graphicToCut, cutPoint and knifeCut then speak
    // of that mark. An index past the end leaves the current cut unchanged.
    void prepForCutMark(std::size_t index) override {
        if (index < foundMarks.size()) {
            cut = foundMarks[index].graphic;
            point = foundMarks[index].point;
        }
    }
    // The copy has its own lists, so changing its graphics or running its check leaves this knife
    // as it was. The counters checks and checkedFlags start afresh in it.
    Copy copyKnife() const override {
        const Ref<FakeKnife> copied = platform::make<FakeKnife>();
        copied->tested = tested;
        copied->cutTag = cutTag;
        copied->marks = marks;
        copied->foundMarks = foundMarks;
        copied->cut = cut;
        copied->point = point;
        copied->multi = multi;
        // The reference keeps the copy alive for the plain pointer beside it, which points to the
        // same object.
        return {copied, copied.get()};
    }

    struct Mark {
        VLDGraphic* graphic;
        Point point;
    };
    // Gives the first match in list order, or null. An empty tag never matches, so a knife with
    // cutTag unset finds no cut even among graphics whose tags are empty.
    VLDGraphic* find(const std::string& tagString) const {
        for (const Ref<VLDGraphic>& graphic : tested)
            if (!tagString.empty() && graphic->graphicTagString() == tagString)
                return graphic.get();
        return nullptr;
    }

    MemberList tested;
    std::string cutTag;
    std::vector<std::pair<std::string, Point>> marks;
    std::vector<Mark> foundMarks;
    // Not an owner, like the graphic in each Mark: it stays valid only while tested or another
    // reference keeps that graphic alive.
    VLDGraphic* cut = nullptr;
    Point point;
    bool multi = false;
    int checks = 0;
    // Starts at a value other than 0, so that finding 0 after a cut proves a check ran and passed
    // it.
    platform::ModifierFlags checkedFlags = 99;
};

} // namespace

TEST(VLDGroupConversions, TransformConversionsKeepTheKindAndDropWhatCannotConvert) {
    TagCountingDocument document;
    const Ref<ShapeGraphic> turns = taggedShape(platform::makeRect(0, 0, 10, 10), "TURN", 11);
    turns->rotationTransform = true;
    turns->scales = true;
    const Ref<WorkShape> converts = workShape(platform::makeRect(20, 0, 10, 10), "CONV");
    const Ref<WorkShape> refuses = workShape(platform::makeRect(40, 0, 10, 10), "NONE");
    refuses->refusesConversion = true;
    // Together with turns above, all three members now scale, which the convertForScaling check
    // further down needs to get the group itself back.
    converts->scales = true;
    refuses->scales = true;

    const Ref<KindOfGroup> group = platform::make<KindOfGroup>();
    group->groupAddGraphics({turns, converts, refuses});
    // The document makes each fresh tag unique.
    group->setGraphicDocument(&document);
    const MemberList rotated = group->convertForRotation();
    ASSERT_EQ(rotated.size(), 1u);
    // A plain pointer into the list: rotated must live as long as made is used.
    const VLDGroup* made = rotated.front()->asGroup();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, group.get());
    EXPECT_EQ(made->className(), KindOfGroup::kClassName) << "an interactive kind stays that kind";
    // One copy of turns, two pieces from converts and nothing from refuses make 1 + 2 + 0 = 3. The
    // copy keeps its place at index 0, and the pieces stand at 1 and 2 where converts was.
    ASSERT_EQ(made->groupArray().size(), 3u) << "the refusing member without a conversion is dropped";
    EXPECT_NE(made->groupArray()[0].get(), turns.get()) << "members that rotate are copied";
    EXPECT_NE(made->groupArray()[0]->graphicTagString(), "TURN") << "every graphic gets a fresh tag";
    EXPECT_FALSE(made->groupArray()[0]->graphicTagString().empty());
    EXPECT_EQ(namesOf(*made)[1], "rotated0");
    EXPECT_EQ(namesOf(*made)[2], "rotated1");
    EXPECT_NE(made->groupArray()[1]->graphicTagString(), made->groupArray()[2]->graphicTagString());
    EXPECT_EQ(group->groupArray().size(), 3u) << "the receiver is not changed";
    // The drawing's tags are counted once for the members' fresh tags, not gone over for each.
    EXPECT_EQ(document.counted, std::vector<std::size_t>{3});
    EXPECT_FALSE(document.setOutside);

    // A nest of small groups converts as many members as one large group: counted at every level, up
    // to the most that tells a few from many.
    for (const auto& [levels, counted] : {std::pair{10, std::size_t{20}}, std::pair{40, std::size_t{64}}}) {
        // A new document for each nest, so that the first recorded count belongs to this nest's
        // outermost conversion.
        TagCountingDocument nestDocument;
        Ref<VLDGraphic> nest = taggedShape(platform::makeRect(0, 0, 10, 10), "N0", 100);
        // Each round wraps the nest so far in a new group beside one more shape, which adds two
        // members. Ten levels give 10 × 2 = 20, below the cap; forty would give 80, and the count
        // stops at 64.
        for (int level = 1; level <= levels; ++level) {
            const Ref<VLDGroup> around = platform::make<VLDGroup>();
            const Ref<WorkShape> beside = workShape(platform::makeRect(20.0 * level, 0, 10, 10), "B");
            beside->rotationConversion = "VLDBezier";
            around->groupAddGraphics({nest, beside});
            nest = around;
        }
        nest->setGraphicDocument(&nestDocument);
        ASSERT_EQ(nest->convertForRotation().size(), 1u);
        ASSERT_FALSE(nestDocument.counted.empty());
        EXPECT_EQ(nestDocument.counted.front(), counted) << levels << " levels";
    }

    // Every member scales: the group answers itself.
    const MemberList scaled = group->convertForScaling();
    ASSERT_EQ(scaled.size(), 1u);
    EXPECT_EQ(scaled.front().get(), group.get());

    // A plain group never takes a free transform itself.
    const Ref<VLDGroup> plain = textGroup({turns});
    const MemberList free = plain->convertForFreeTransform();
    ASSERT_EQ(free.size(), 1u);
    EXPECT_NE(free.front().get(), plain.get());
    EXPECT_EQ(free.front()->className(), VLDGroup::kClassName);
}

TEST(VLDGroupConversions, ConvertingToAClassRebuildsOnlyForGroupJoinAndBlend) {
    TagCountingDocument document;
    const Ref<ShapeGraphic> turns = taggedShape(platform::makeRect(0, 0, 10, 10), "TURN", 11);
    turns->rotationTransform = true;
    const Ref<WorkShape> converts = workShape(platform::makeRect(20, 0, 10, 10), "CONV");
    converts->rotationConversion = "VLDBezier";
    const Ref<WorkShape> noClass = workShape(platform::makeRect(40, 0, 10, 10), "NONE");
    const Ref<VLDGroup> group = textGroup({turns, converts, noClass});
    group->setGraphicDocument(&document);
    // The shadow is switched on through a mutable copy and then set back on the group. It has to
    // be on before converting, or the shadowIsOn check on the result could not show that it was
    // carried over.
    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*group->graphicShadow());
    shadow->setShadowOn(true);
    group->setGraphicShadow(VLDShadow::withShadow(*shadow));

    for (std::string_view target : {"VLDJoin", "VLDGroup", "VLDBlend"}) {
        const MemberList result = group->convertToClass(target);
        ASSERT_EQ(result.size(), 1u) << target;
        const VLDGroup* made = result.front()->asGroup();
        ASSERT_NE(made, nullptr) << target;
        EXPECT_EQ(made->className(), VLDGroup::kClassName) << target;
        EXPECT_TRUE(made->shadowIsOn()) << "the shadow is carried over";
        EXPECT_EQ(made->groupArray().size(), 3u) << target;
        EXPECT_NE(made->groupArray()[0]->graphicTagString(), "TURN");
        // This name arises only when a member is asked for VLDBezier, the one target converts
        // accepts. So the group asks its members for that class whichever of the three targets it
        // was given itself.
        EXPECT_EQ(namesOf(*made)[1], "converted0");
    }
    // The parentheses matter: three entries of value 3, one for each target in the loop. Braces
    // would mean the two entries 3 and 3.
    EXPECT_EQ(document.counted, std::vector<std::size_t>(3, 3));
    EXPECT_FALSE(document.setOutside);
    EXPECT_TRUE(group->convertToClass("VLDPie").empty());
}

TEST(VLDGroupConversions, KnifeCutsOneMemberOfACopyAndGivesTheListBack) {
    const Ref<WorkShape> a = workShape(platform::makeRect(0, 0, 10, 10), "A");
    const Ref<WorkShape> b = workShape(platform::makeRect(20, 0, 10, 10), "B");
    const Ref<VLDGroup> group = textGroup({a, b});
    const Ref<ShapeGraphic> elsewhere = shapeGraphic(platform::makeRect(100, 100, 5, 5));
    FakeKnife knife;
    knife.tested = {group, elsewhere};
    knife.cutTag = "B";

    // For the check to find B, the knife must look at the members instead of at the group, so its
    // list changes during the call. The size and identity checks below show that it is put back.
    const MemberList cut = VLDGroupKnife(*group).cutWithKnife(knife);
    ASSERT_EQ(cut.size(), 1u);
    const VLDGroup* copy = cut.front()->asGroup();
    ASSERT_NE(copy, group.get());
    EXPECT_EQ(namesOf(*copy), (std::vector<std::string>{"A", "cut0", "cut1"}));
    // The index of the first piece, which took the place of B at 1, rather than that of the last
    // piece at 2.
    EXPECT_EQ(copy->lastTickledMember(), 1u);
    EXPECT_EQ(knife.checkedFlags, 0u) << "the check runs without modifier flags";
    EXPECT_EQ(knife.tested.size(), 2u) << "the knife's list is given back";
    EXPECT_EQ(knife.tested.front().get(), group.get());
    EXPECT_EQ(group->groupArray().size(), 2u);

    // No member bears this tag, so nothing is cut and the list holds the original group, not a
    // copy. The knife's list must be restored on this path too.
    knife.cutTag = "none";
    const MemberList uncut = VLDGroupKnife(*group).cutWithKnife(knife);
    ASSERT_EQ(uncut.size(), 1u);
    EXPECT_EQ(uncut.front().get(), group.get());
    EXPECT_EQ(knife.tested.front().get(), group.get());
}

TEST(VLDGroupConversions, MultiKnifeCutsTheMemberUnderTheNearestMarkWithinReach) {
    FakeDocument document;
    document.controller.halfHandleWidth = 2; // reach 3 × 2 = 6
    const Ref<WorkShape> a = workShape(platform::makeRect(0, 0, 10, 10), "A");
    const Ref<WorkShape> b = workShape(platform::makeRect(20, 0, 10, 10), "B");
    const Ref<VLDGroup> group = textGroup({a, b});
    group->setGraphicTagString("G");
    group->setGraphicDocument(&document);
    const Ref<ShapeGraphic> other = taggedShape(platform::makeRect(100, 0, 10, 10), "O");

    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Point>> marks;
        Point knifePoint;
        bool multiCuts;
        const char* cutMember;
    };
    // Distances are taken from the knife point (0, 0). In the first case B at 2 beats A at 4; in
    // the second both are 3 away and A comes first in the list. In the third B lies at 6, the
    // reach itself: no multi-cut is expected, yet the single cut still takes B, as 6 is less than
    // 9. In the fourth the marks touch two graphics, so again only the single cut acts, on A at 2.
    const Case cases[] = {
        {"the nearer of two marks in reach",
         {{"G", {0, 0}}, {"G", {1, 0}}, {"A", {4, 0}}, {"B", {2, 0}}},
         {0, 0},
         true,
         "B"},
        {"equal distances: the earlier mark",
         {{"G", {0, 0}}, {"G", {1, 0}}, {"A", {3, 0}}, {"B", {-3, 0}}},
         {0, 0},
         true,
         "A"},
        // Without a multi-cut the knife cuts once, at the mark nearest its cut point.
        {"exactly at the reach",
         {{"G", {0, 0}}, {"G", {1, 0}}, {"A", {9, 0}}, {"B", {6, 0}}},
         {0, 0},
         false,
         "B"},
        {"marks on this group and another graphic",
         {{"G", {0, 0}}, {"O", {1, 0}}, {"A", {2, 0}}, {"B", {3, 0}}},
         {0, 0},
         false,
         "A"},
    };
    for (const Case& c : cases) {
        FakeKnife knife;
        knife.multi = true;
        knife.tested = {group, other};
        knife.marks = c.marks;
        // Fills foundMarks from the outer graphics, as a knife has them before it is handed to the
        // group. Only the marks on G and O are found now, two in each case; those on A and B
        // appear once the members are searched.
        knife.runIntersectCheckWithFlags(0);
        knife.point = c.knifePoint;
        const std::size_t marksBefore = knife.foundMarks.size();

        const MemberList multi = VLDGroupKnife(*group).multiCutWithKnife(knife);
        EXPECT_EQ(!multi.empty(), c.multiCuts) << c.name;
        EXPECT_EQ(knife.tested.size(), 2u) << c.name << ": the given knife is not changed";
        EXPECT_EQ(knife.foundMarks.size(), marksBefore) << c.name;

        const MemberList cut = VLDGroupKnife(*group).cutWithKnife(knife);
        ASSERT_EQ(cut.size(), 1u) << c.name;
        const VLDGroup* copy = cut.front()->asGroup();
        ASSERT_NE(copy, group.get()) << c.name;
        const std::vector<std::string> names = namesOf(*copy);
        // The cut member's pieces replace it in place: a cut A gives cut0, cut1, B and a cut B
        // gives A, cut0, cut1. The first name alone therefore decides which one was cut.
        const bool cutA = names.front() == "cut0";
        EXPECT_EQ(cutA ? "A" : "B", std::string(c.cutMember)) << c.name;
        EXPECT_EQ(copy->lastTickledMember(), cutA ? 0u : 1u) << c.name;
    }
}

TEST(VLDGroupConversions, InsertPickerKeepsTheMembersAndLeavesTheTouchedMember) {
    const Ref<WorkShape> a = workShape(platform::makeRect(0, 0, 10, 10), "A");
    const Ref<WorkShape> b = workShape(platform::makeRect(20, 0, 10, 10), "B");
    const Ref<VLDGroup> group = textGroup({a, b});
    // Set to a value that differs from the index of A, the member about to change, so that the
    // check below can tell a kept index from one moved to the first new piece, as a cut would do.
    group->setLastTickledMember(1);
    FakeKnife picker;
    picker.tested = {group};
    picker.cutTag = "A";
    const MemberList inserted = VLDGroupKnife(*group).addVertexWithInsertPicker(picker);
    ASSERT_EQ(inserted.size(), 1u);
    const VLDGroup* copy = inserted.front()->asGroup();
    ASSERT_NE(copy, group.get());
    EXPECT_EQ(namesOf(*copy), (std::vector<std::string>{"inserted0", "inserted1", "inserted2", "B"}));
    EXPECT_EQ(copy->lastTickledMember(), 1u);
    ASSERT_EQ(picker.tested.size(), 2u) << "the picker keeps the group's members";
    EXPECT_EQ(picker.tested.front().get(), a.get());

    a->refusesConversion = true;
    // The picker still holds the members a and b from the first call, and cutTag is still A. The
    // member is found again, but it now returns an empty list.
    const MemberList unchanged = VLDGroupKnife(*group).addVertexWithInsertPicker(picker);
    ASSERT_EQ(unchanged.size(), 1u);
    EXPECT_EQ(unchanged.front().get(), group.get()) << "no graphics from the member: the group itself";
    const MemberList uncut = VLDGroupKnife(*group).cutWithKnife(picker);
    ASSERT_EQ(uncut.size(), 1u);
    EXPECT_EQ(uncut.front().get(), group.get()) << "a member that gives no pieces is never dropped";
}

TEST(VLDGroupConversions, NestedPivotKnobsAreNumberedThroughTheMembers) {
    const Ref<WorkShape> first = workShape(platform::makeRect(0, 0, 10, 10));
    first->nestedKnobs = 2;
    first->id = 1;
    const Ref<WorkShape> none = workShape(platform::makeRect(0, 0, 10, 10));
    const Ref<WorkShape> third = workShape(platform::makeRect(0, 0, 10, 10));
    third->nestedKnobs = 3;
    third->id = 3;
    third->knobUnderPoint = 1;
    const Ref<VLDGroup> group = textGroup({first, none, third});
    EXPECT_EQ(group->numberNestedPivotKnobs(), 5);
    struct Case {
        std::int64_t knob;
        Point pivot;
    };
    // Numbers start at 1 and run on through the members: first has 1 and 2, none adds nothing,
    // third has 3 to 5. Knob 4 is therefore 4 - 2 = 2 within third, giving (2, 3). Both 0 and 6
    // lie outside the range and give the zero point.
    const Case cases[] = {{1, {1, 1}}, {2, {2, 1}}, {3, {1, 3}}, {4, {2, 3}},
                          {5, {3, 3}}, {6, {0, 0}}, {0, {0, 0}}};
    for (const Case& c : cases) {
        const Point pivot = group->nestedPivotForKnob(c.knob);
        EXPECT_EQ(pivot.x, c.pivot.x) << "knob " << c.knob;
        EXPECT_EQ(pivot.y, c.pivot.y) << "knob " << c.knob;
    }
    // The first member answers 0, meaning no knob there, so the search goes on. The third answers
    // its own knob 1, which becomes 2 + 1 = 3 after the two knobs of the first.
    EXPECT_EQ(group->pivotNestedKnobUnderPoint({5, 5}), 3);
    EXPECT_EQ(none->pivotQuestions, 0) << "members without nested knobs are not asked";
    Point vector{1, 1};
    EXPECT_FALSE(group->resizePivotKnob(9, &vector, 0));
}

TEST(VLDGroupConversions, IconSetsTouchBarsAndLibraryRecords) {
    const auto named = [](std::string_view name) {
        const Ref<WorkShape> shape = workShape(platform::makeRect(0, 0, 10, 10));
        shape->name = name;
        return shape;
    };
    const Ref<FakeTextArea> label = textArea("Icons");
    struct IconCase {
        const char* name;
        MemberList members;
        bool specifier;
    };
    const IconCase iconCases[] = {
        {"rectangle then text", {named("VLDRectangle"), label}, true},
        {"text then rectangle", {label, named("VLDRectangle")}, true},
        {"three members", {named("VLDRectangle"), label, named("VLDRectangle")}, false},
        {"a rounded rectangle", {named("VLDRadiusRectangle"), label}, false},
    };
    for (const IconCase& c : iconCases) {
        const Ref<VLDGroup> group = textGroup(c.members);
        EXPECT_EQ(group->possibleIconSetSpecifier(), c.specifier) << c.name;
        EXPECT_EQ(group->nameIconSet() != nullptr, c.specifier) << c.name;
        // Only a specifier has a name and bounds to look at; for the other groups nameIconSet is
        // null and must not be dereferenced.
        if (c.specifier) {
            EXPECT_EQ(group->boundsIconSet()->className(), "VLDRectangle") << c.name;
            EXPECT_EQ(group->nameIconSet()->utf8String(), "Icons") << c.name;
        }
    }

    const auto texts = [](std::size_t count, std::size_t others) {
        MemberList members;
        for (std::size_t i = 0; i < count; ++i)
            members.push_back(textArea("t"));
        for (std::size_t i = 0; i < others; ++i)
            members.push_back(shapeGraphic(platform::makeRect(0, 0, 1, 1)));
        return textGroup(members);
    };
    struct BarCase {
        std::size_t texts;
        std::size_t others;
        bool textBar;
    };
    // Nine texts alone still get the text bar and ten do not. Beside other graphics a single text
    // gets it, even among three others, while two texts with one other do not; without any text
    // there is none.
    const BarCase barCases[] = {{10, 0, false}, {9, 0, true}, {1, 3, true}, {2, 1, false}, {0, 2, false}};
    for (const BarCase& c : barCases)
        EXPECT_EQ(texts(c.texts, c.others)->preferredTouchBar().has_value(), c.textBar)
            << c.texts << " texts, " << c.others << " others";

    // The members' records scaled by the smaller factor and centred in the rect.
    const Ref<WorkShape> left = workShape(platform::makeRect(0, 0, 10, 10));
    const Ref<WorkShape> right = workShape(platform::makeRect(30, 10, 10, 10));
    const Ref<VLDGroup> group = textGroup({left, right});
    const Rect visible = group->visibleBounds();
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    group->drawLibRecordInRect(*context, platform::makeRect(0, 0, 80, 80));
    ASSERT_EQ(right->libRecordRects.size(), 1u);
    // The group is wider than it is high, so the width gives the smaller factor. Were the visible
    // bounds exactly 40 by 20, the scale would be 2 and the drawing 80 by 40, leaving 20 above and
    // below; the right shape would then start at x = 30 × 2 = 60 and y = 20 + 10 × 2 = 40. The
    // real bounds are read from the group, so the check also holds when they are larger than the
    // shapes.
    const double scale = 80 / visible.size.width;
    const Rect drawn = right->libRecordRects.front();
    EXPECT_NEAR(drawn.size.width, right->visibleBounds().size.width * scale, 1e-9);
    EXPECT_NEAR(drawn.origin.x, (right->visibleBounds().origin.x - visible.origin.x) * scale, 1e-9);
    EXPECT_NEAR(drawn.origin.y,
                40 - visible.size.height * scale * 0.5 +
                    (right->visibleBounds().origin.y - visible.origin.y) * scale,
                1e-9);

    // Visible bounds 0.005 wide: no line widens them.
    const Ref<WorkShape> thin = workShape(platform::makeRect(0, 0, 0.005, 10));
    thin->setGraphicStyle(nullptr);
    textGroup({thin})->drawLibRecordInRect(*context, platform::makeRect(0, 0, 80, 80));
    EXPECT_TRUE(thin->libRecordRects.empty()) << "bounds 0.005 wide draw nothing";
}
