/*
 * Turns a field picked by name into text for the simulator. A component is read through its own
 * reflection: read() hands it a visitor, which is offered the fields one after another and keeps
 * the outcome for the one whose name matches. A Transform is read through its accessors, chosen by
 * comparing names. Both paths share vectorText() and the Result type, whose default of Missing is
 * what an unknown name yields.
 */
#include "app/sim/field_text.h"

#include "platform/component.h"
#include "platform/field_visitor.h"
#include "platform/transform.h"
#include "platform/value.h"

namespace tracery::sim {

using platform::Access;

namespace {

// Finds one field by name and renders it as text.
class FieldFinder final : public platform::FieldVisitor {
 public:
  explicit FieldFinder(const std::string& name) : name_(name) {}
  FieldText::Result result;

  void visit(const char* n, int& v, Access a) override { take(n, a, [&] { return std::to_string(v); }); }
  void visit(const char* n, float& v, Access a) override { take(n, a, [&] { return platform::floatText(v); }); }
  void visit(const char* n, bool& v, Access a) override { take(n, a, [&] { return std::string(v ? "true" : "false"); }); }
  void visit(const char* n, std::string& v, Access a) override { take(n, a, [&] { return v; }); }
  void visit(const char* n, platform::Vec3& v, Access a) override { take(n, a, [&] { return FieldText::vectorText(v); }); }
  void visit(const char* n, platform::Color& v, Access a) override { take(n, a, [&] { return FieldText::colorText(v); }); }
  void visitRef(const char* n, platform::Handle& h, Access a) override {
    take(n, a, [&] { return platform::toText(platform::Value(h)); });
  }
  void visitRefList(const char* n, std::vector<platform::Handle*>& hs, Access a) override {
    take(n, a, [&] {
      std::string out;
      for (platform::Handle* h : hs) {
        // The blank goes before an item only once there is text, so names A and B give "A B". An
        // empty list gives empty text and still counts as Found.
        if (!out.empty()) out += ' ';
        out += platform::toText(platform::Value(*h));
      }
      return out;
    });
  }

 private:
  // The first public match wins and later ones are ignored. A private match records only the
  // lookup, without rendering the value, and a later public field of the same name would still
  // replace it. `render` runs only for the field that is kept.
  template <class F>
  void take(const char* n, Access a, F&& render) {
    if (result.lookup == FieldText::Lookup::Found || name_ != n) return;
    if (a == Access::Private) {
      result.lookup = FieldText::Lookup::Private;
      return;
    }
    result = {FieldText::Lookup::Found, render()};
  }
  // Refers to the caller's string, so a finder must not outlive the name it was built with.
  const std::string& name_;
};

}  // namespace

std::string FieldText::vectorText(platform::Vec3 v) {
  return platform::floatText(v.x) + " " + platform::floatText(v.y) + " " + platform::floatText(v.z);
}

std::string FieldText::colorText(platform::Color c) {
  return platform::floatText(c.r) + " " + platform::floatText(c.g) + " " + platform::floatText(c.b) + " " +
         platform::floatText(c.a);
}

// The enabled fallback applies only on Missing, so a reflected field of that name takes
// precedence, and a private one stays Private.
FieldText::Result FieldText::read(platform::Component& component, const std::string& name) {
  FieldFinder finder(name);
  component.reflect(finder);
  // Every component has the enabled switch, reflected or not.
  if (finder.result.lookup == Lookup::Missing && name == "enabled") {
    return {Lookup::Found, component.enabled ? "true" : "false"};
  }
  return finder.result;
}

FieldText::Result FieldText::readTransform(const platform::Transform& t, const std::string& name) {
  if (name == "position") return {Lookup::Found, vectorText(t.position())};
  if (name == "localPosition") return {Lookup::Found, vectorText(t.localPosition())};
  if (name == "localScale") return {Lookup::Found, vectorText(t.localScale())};
  if (name == "eulerAngles") return {Lookup::Found, vectorText(t.eulerAngles())};
  if (name == "localEulerAngles") return {Lookup::Found, vectorText(t.localEulerAngles())};
  return {};
}

}  // namespace tracery::sim
