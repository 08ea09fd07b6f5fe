// Events of controls, windows and menu items: a handler bound to an object.
// Like a method pointer it has a "code" (which method) apart from the object,
// so that registering the same method again can be recognised and skipped.
#pragma once

#include <functional>
#include <utility>

namespace zelkor {

namespace event_detail {
template <auto Method>
inline constexpr char kMethodCode = 0;
template <class Callable>
inline constexpr char kCallableCode = 0;
}  // namespace event_detail

template <typename Signature>
class TMiniAppEvent;

template <typename R, typename... Args>
class TMiniAppEvent<R(Args...)> {
 public:
  TMiniAppEvent() = default;
  TMiniAppEvent(std::nullptr_t) {}

  // A member function on an object: Of<&TGC_Foo::ComputeClick>(this).
  template <auto Method, class C>
  static TMiniAppEvent Of(C* object) {
    TMiniAppEvent e;
    e.call_ = [object](Args... args) -> R { return (object->*Method)(std::forward<Args>(args)...); };
    e.code_ = &event_detail::kMethodCode<Method>;
    return e;
  }

  // Any callable; every lambda expression is a code of its own.
  template <class F>
  static TMiniAppEvent Fn(F f) {
    TMiniAppEvent e;
    e.call_ = std::move(f);
    e.code_ = &event_detail::kCallableCode<F>;
    return e;
  }

  explicit operator bool() const { return static_cast<bool>(call_); }
  R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }
  bool SameCode(const TMiniAppEvent& other) const { return code_ == other.code_; }

 private:
  std::function<R(Args...)> call_;
  const void* code_ = nullptr;
};

}  // namespace zelkor
