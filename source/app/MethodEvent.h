#pragma once
// A method bound to its receiver. Two events are equal when they name the
// same method of the same object, so a listener list can remove what it was
// given; an empty event does nothing when called.
template <class... Args>
class TMethodEvent {
 public:
  TMethodEvent() = default;

  template <auto Method, class T>
  static TMethodEvent Bind(T* receiver) {
    return TMethodEvent(receiver, &Call<T, Method>);
  }

  explicit operator bool() const { return call_ != nullptr; }
  void operator()(Args... args) const {
    if (call_) call_(receiver_, args...);
  }
  bool operator==(const TMethodEvent&) const = default;

 private:
  using CallFn = void (*)(void*, Args...);
  TMethodEvent(void* receiver, CallFn call) : receiver_(receiver), call_(call) {}

  // One instance per (class, method): its address identifies the method.
  template <class T, auto Method>
  static void Call(void* receiver, Args... args) {
    (static_cast<T*>(receiver)->*Method)(args...);
  }

  void* receiver_ = nullptr;
  CallFn call_ = nullptr;
};
