#pragma once
// A method reference: an object and a function called with it. Two references are equal when
// both the object and the function are, so a listener can be removed again by the reference it
// was added with.
#include <algorithm>
#include <utility>
#include <vector>

template <class Sig>
class TMethod;

template <class R, class... Args>
class TMethod<R(Args...)> {
 public:
  using TCode = R (*)(void* object, Args...);

  TMethod() = default;
  TMethod(void* object, TCode code) : object_(object), code_(code) {}

  // The member function Member of obj: TMethod<void(int)>::Of<&TFoo::Bar>(foo).
  template <auto Member, class C>
  static TMethod Of(C* obj) {
    return TMethod(static_cast<void*>(obj), &CallMember<Member, C>);
  }

  explicit operator bool() const { return code_ != nullptr; }
  R operator()(Args... args) const { return code_(object_, std::forward<Args>(args)...); }
  friend bool operator==(const TMethod&, const TMethod&) = default;

  void* Object() const { return object_; }
  TCode Code() const { return code_; }

 private:
  template <auto Member, class C>
  static R CallMember(void* object, Args... args) {
    return (static_cast<C*>(object)->*Member)(std::forward<Args>(args)...);
  }

  void* object_ = nullptr;
  TCode code_ = nullptr;
};

// An ordered list of method references; duplicates are allowed.
template <class M>
class TMethodList {
 public:
  void Add(const M& method) { items_.push_back(method); }
  // Removes the last entry equal to method; nothing when there is none.
  void Remove(const M& method) {
    auto it = std::find(items_.rbegin(), items_.rend(), method);
    if (it != items_.rend()) items_.erase(std::next(it).base());
  }
  void RemoveAll(const M& method) { std::erase(items_, method); }
  int Count() const { return static_cast<int>(items_.size()); }
  const M& Items(int index) const { return items_.at(static_cast<size_t>(index)); }
  const std::vector<M>& All() const { return items_; }

 private:
  std::vector<M> items_;
};
