#pragma once
// Reflection of a component's fields: one visitor serves dumps, field reads and the
// remapping of references when a hierarchy is cloned.

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace tracery::platform {

enum class Access { Public, Private };

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void visit(const char* name, int& value, Access access) = 0;
  virtual void visit(const char* name, float& value, Access access) = 0;
  virtual void visit(const char* name, bool& value, Access access) = 0;
  virtual void visit(const char* name, std::string& value, Access access) = 0;
  virtual void visit(const char* name, Vec3& value, Access access) = 0;
  virtual void visit(const char* name, Color& value, Access access) = 0;
  // A reference to an object or component.
  virtual void visitRef(const char* name, Handle& handle, Access access) = 0;
  // A list of references.
  virtual void visitRefList(const char* name, std::vector<Handle*>& handles, Access access) = 0;

  // Sugar so components can write v("name", field) for any supported type.
  void operator()(const char* n, int& v, Access a = Access::Public) { visit(n, v, a); }
  void operator()(const char* n, float& v, Access a = Access::Public) { visit(n, v, a); }
  void operator()(const char* n, bool& v, Access a = Access::Public) { visit(n, v, a); }
  void operator()(const char* n, std::string& v, Access a = Access::Public) { visit(n, v, a); }
  void operator()(const char* n, Vec3& v, Access a = Access::Public) { visit(n, v, a); }
  void operator()(const char* n, Color& v, Access a = Access::Public) { visit(n, v, a); }
  template <class T>
  void operator()(const char* n, Ref<T>& r, Access a = Access::Public) {
    visitRef(n, r.handleRef(), a);
  }
  template <class T>
  void operator()(const char* n, std::vector<Ref<T>>& list, Access a = Access::Public) {
    std::vector<Handle*> handles;
    handles.reserve(list.size());
    for (auto& r : list) handles.push_back(&r.handleRef());
    visitRefList(n, handles, a);
  }
};

// A visitor that ignores everything; override what you need.
class NullFieldVisitor : public FieldVisitor {
 public:
  void visit(const char*, int&, Access) override {}
  void visit(const char*, float&, Access) override {}
  void visit(const char*, bool&, Access) override {}
  void visit(const char*, std::string&, Access) override {}
  void visit(const char*, Vec3&, Access) override {}
  void visit(const char*, Color&, Access) override {}
  void visitRef(const char*, Handle&, Access) override {}
  void visitRefList(const char*, std::vector<Handle*>&, Access) override {}
};

}  // namespace tracery::platform
