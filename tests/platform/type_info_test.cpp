/*
 * Checks the table a component class declares in describe(): reading fields by name, walking and
 * rewriting the references it lists, calling operations with converted arguments, and naming the
 * references it leaves out. Gadget carries members of many kinds, and Forgetful lists one of its
 * three reference members on purpose. The fixture puts a Gadget on object a; its helpers read and
 * call go through the table, and the tests then compare the result with the members themselves.
 * The last two tests clone components to see which references of a copy the table misses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/headless/headless_world.h"
#include "platform/game_object.h"
#include "platform/ref_census.h"
#include "platform/type_info.h"
#include "platform/world.h"

using namespace tracery::platform;

namespace {

// Fields of every kind, a private one, and operations whose arguments the table converts.
struct Gadget final : ComponentOf<Gadget> {
  static constexpr std::string_view typeName = "Gadget";
  // The order of the fields here is part of what the tests expect, while operations are expected
  // sorted by name, so twice, added first, comes last. The name twice is used for a field and an
  // operation at once: the two are looked up separately.
  static void describe(TypeBuilder<Gadget>& t) {
    t.field("count", &Gadget::count)
        .field("tint", &Gadget::tint)
        .field("others", &Gadget::others)
        .field("enabled", &Gadget::enabled)  // a base class's member
        .field("twice", &Gadget::twice)      // a computed one
        .field("secret", &Gadget::secret, Access::Private)
        .field("partner", &Gadget::partner)
        .field("half", [](const Gadget& g) { return g.count / 2.0f; })  // computed, by a function
        .accessor(&Gadget::Instance)
        .op("twice", &Gadget::twice)
        .op("aim", &Gadget::aim)
        .op("paint", &Gadget::paint)
        .op("place", &Gadget::place)
        .op("pair", &Gadget::pair)
        .op("scaled", &Gadget::scaled);
  }
  // Shared by all gadgets and longer-lived than any fixture, so a test that sets it has to put it
  // back to null before its world ends.
  static inline Gadget* instance = nullptr;
  static Gadget* Instance() { return instance; }
  int twice() const { return count * 2; }
  // Replaces the whole list, so index 0 is the target of the latest call.
  void aim(GameObject* object) { others = {Ref<GameObject>(object)}; }
  void paint(Color c) { tint = c; }
  void place(Vec3 p) { transform().setPosition(p); }
  // Answers with the object rather than the gadget, so a test can tell by the object's name which
  // gadget an argument was converted to.
  GameObject* pair(Gadget* other) { return other ? &other->gameObject() : nullptr; }
  float scaled(int n, float by) const { return static_cast<float>(n) * by; }

  // 21 makes the computed fields easy to tell apart: twice gives 42 and half gives 10.5.
  int count = 21;
  Color tint{};
  std::vector<Ref<GameObject>> others;
  float secret = 0.5f;
  Ref<GameObject> partner;
};

// A table that leaves out a Ref and a list of Refs.
struct Forgetful final : ComponentOf<Forgetful> {
  static constexpr std::string_view typeName = "Forgetful";
  // Has to stay incomplete: the census test and the death test below both count on the other two
  // members being unlisted.
  static void describe(TypeBuilder<Forgetful>& t) { t.field("listed", &Forgetful::listed); }
  Ref<GameObject> listed;
  Ref<GameObject> forgotten;
  // Counts per element, not per list: while it is empty only forgotten is reported missing, and
  // with two elements three references are.
  std::vector<Ref<GameObject>> forgottenList;
};

// The members are built in this order and depend on it: the world comes before its objects, and a
// before the gadget added to it.
struct TypeInfoTest : ::testing::Test {
  HeadlessWorld hw;
  World& w = hw.world();
  GameObject& a = w.createObject("a");
  GameObject& b = w.createObject("b");
  Gadget& gadget = a.addComponent<Gadget>();
  const TypeInfo& type = TypeInfo::of<Gadget>();

  // An unlisted name gives a null field, which is dereferenced here unchecked, so pass listed
  // names only. The same holds for operation names in call.
  Value read(const char* field) { return type.field(field)->read(gadget); }
  Value call(const char* op, std::vector<Value> args) { return type.operation(op)->call(&gadget, args); }
};

TEST_F(TypeInfoTest, FieldsReadThroughTheTableInItsOrder) {
  gadget.others = {Ref<GameObject>(b), Ref<GameObject>(a)};
  std::vector<std::string> names;
  for (const FieldInfo& f : type.fields) names.emplace_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"count", "tint", "others", "enabled", "twice", "secret", "partner", "half"}));
  EXPECT_EQ(toText(read("count")), "21");
  EXPECT_EQ(toText(read("others")), "b a");
  EXPECT_EQ(toText(read("enabled")), "true");
  EXPECT_EQ(toText(read("twice")), "42");
  EXPECT_EQ(toText(read("half")), "10.5");
  EXPECT_EQ(toText(read("partner")), "null");
  gadget.partner = Ref<GameObject>(b);
  EXPECT_EQ(read("partner").get<Handle>(), b.handle());
  EXPECT_EQ(type.field("secret")->access, Access::Private);
  EXPECT_EQ(type.field("nothing"), nullptr);
  // Only the list and the Ref hold references: they alone are walked, in table order, and the
  // walk can change them.
  std::vector<Handle> walked;
  // The list holds b and a, and partner holds b, hence b, a, b. Each handle is saved before it is
  // overwritten; partner resolving to a afterwards shows that the callback was given the stored
  // handle, not a copy.
  type.forEachRef(gadget, [&](Handle& h) {
    walked.push_back(h);
    h = a.handle();
  });
  EXPECT_EQ(walked, (std::vector<Handle>{b.handle(), a.handle(), b.handle()}));
  EXPECT_EQ(gadget.partner.get(), &a);
}

TEST_F(TypeInfoTest, CallsConvertObjectsColoursAndVectors) {
  // Gives paint a colour name to resolve; the refused list below uses a name that was not
  // registered here.
  nameColor("test-red", {1, 0, 0, 1});
  Gadget& other = b.addComponent<Gadget>();
  EXPECT_EQ(toText(call("twice", {})), "42");  // a const operation

  call("aim", {Value(std::string("b"))});  // by name
  EXPECT_EQ(gadget.others.at(0).get(), &b);
  call("aim", {Value(other.handle())});  // a component's handle means its object
  EXPECT_EQ(gadget.others.at(0).get(), &b);
  EXPECT_EQ(toText(call("pair", {Value(std::string("b"))})), "b");  // an object carrying the class
  EXPECT_EQ(toText(call("pair", {Value(other.handle())})), "b");     // a handle of the class
  // b now carries both a Gadget and a Forgetful, so this handle has to lead to b first and from
  // there to its Gadget.
  const Handle plain = b.addComponent<Forgetful>().handle();
  EXPECT_EQ(toText(call("pair", {Value(plain)})), "b");  // a handle of another class: its object's
  EXPECT_EQ(toText(call("scaled", {Value(3), Value(0.5f)})), "1.5");  // each argument in its place
  EXPECT_THROW(call("scaled", {Value(0.5f), Value(3)}), CallError);

  call("paint", {Value(std::string("test-red"))});
  EXPECT_EQ(gadget.tint, (Color{1, 0, 0, 1}));
  call("paint", {Value(std::string("0 1 1 0.5"))});
  EXPECT_EQ(gadget.tint, (Color{0, 1, 1, 0.5f}));
  call("place", {Value(std::string("1 -2 3"))});
  EXPECT_EQ(a.transform().position(), (Vec3{1, -2, 3}));

  // What cannot convert is refused, and changes nothing.
  const std::vector<std::pair<const char*, Value>> refused{
      {"aim", Value(std::string("nobody"))}, {"aim", Value(3)},
      {"pair", Value(std::string("a b"))},    {"paint", Value(std::string("mauve"))},
      {"paint", Value(std::string("1 0 0"))}, {"place", Value(std::string("1 2 x"))},
      {"place", Value(std::string("1 2 3 4"))}, {"place", Value(std::string("1 2 nan"))},
  };
  // The texts fail for different reasons: no such object, no such colour, three numbers for a
  // colour's four, a letter among the numbers, four numbers for a vector's three, and nan, which
  // is not a usable coordinate.
  for (const auto& [op, arg] : refused) {
    EXPECT_THROW(call(op, {arg}), CallError) << op << " " << toText(arg);
  }
  // These are the values of the last accepted calls, so a half-applied text, such as the 1 and 2
  // of "1 2 x", would show.
  EXPECT_EQ(gadget.tint, (Color{0, 1, 1, 0.5f}));
  EXPECT_EQ(a.transform().position(), (Vec3{1, -2, 3}));
}

TEST_F(TypeInfoTest, OperationsAreFoundByNameAndCheckTheirArgumentCount) {
  std::vector<std::string> names;
  for (const OperationInfo& op : type.operations) names.emplace_back(op.name);
  EXPECT_EQ(names, (std::vector<std::string>{"aim", "paint", "pair", "place", "scaled", "twice"}));  // by name
  EXPECT_EQ(type.operation("Twice"), nullptr);
  EXPECT_EQ(type.operation(""), nullptr);
  // Written out instead of using EXPECT_THROW because the message is compared too.
  try {
    call("twice", {Value(1)});
    ADD_FAILURE() << "an extra argument was taken";
  } catch (const CallError& e) {
    EXPECT_STREQ(e.what(), "twice takes 0 argument(s)");
  }
  EXPECT_THROW(call("paint", {}), CallError);
  // The accessor answers with what the class's static function gives; a class without one has none.
  ASSERT_TRUE(type.accessor);
  Gadget::instance = &gadget;
  EXPECT_EQ(type.accessor(), &gadget);
  Gadget::instance = nullptr;
  EXPECT_FALSE(TypeInfo::of<Forgetful>().accessor);
}

TEST_F(TypeInfoTest, TheCensusFindsEveryRefACopyMadeThatTheTableLeavesOut) {
  Forgetful& f = a.addComponent<Forgetful>();
  // Both point at b, so the missing one can be told from the listed one by its address alone, not
  // by its value.
  f.listed = f.forgotten = Ref<GameObject>(b);
  f.forgottenList = {Ref<GameObject>(a), Ref<GameObject>(b)};
  std::unique_ptr<Component> copy;
  std::vector<const Handle*> missing;
  {
    // Must exist before clone() runs, since it is the references made during the copying that
    // unlistedRefs compares with the table.
    RefCensus census;
    copy = f.clone();
    missing = f.typeInfo().unlistedRefs(*copy, census);
  }
  auto& c = static_cast<Forgetful&>(*copy);
  // The addresses belong to the copy, not to f, and include list elements, which lie outside the
  // component's own memory.
  EXPECT_EQ(missing, (std::vector<const Handle*>{&c.forgotten.handleRef(), &c.forgottenList[0].handleRef(),
                                                  &c.forgottenList[1].handleRef()}));
  // A table that lists everything leaves nothing over.
  RefCensus census;
  std::unique_ptr<Component> gadgetCopy = gadget.clone();
  EXPECT_TRUE(type.unlistedRefs(*gadgetCopy, census).empty());
}

TEST_F(TypeInfoTest, CloningAClassWhoseTableLeavesOutARefStopsWithAMessage) {
#ifdef NDEBUG
  GTEST_SKIP() << "cloning checks its copies in builds with assertions";
#endif
  // Runs the death test's child as a fresh start of the test binary instead of continuing from a
  // plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  a.addComponent<Forgetful>();
  EXPECT_DEATH(w.instantiate(a), "Forgetful has 1 Ref\\(s\\) its describe\\(\\) does not list");
}

}  // namespace
