#pragma once
// A callback on a device address, identified by the pair (object, operation): two listeners built
// from the same object's same operation are the same listener, so a control can unregister with a
// freshly built reference.

#include "link/osc_value.h"

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

class OscListener {
public:
    using Callback = std::function<void(const OscArgs &)>;

    // A listener calling object->op(args).
    template <typename T>
    static OscListener of(T *object, void (T::*op)(const OscArgs &))
    {
        std::string key(sizeof(op), '\0');
        std::memcpy(key.data(), &op, sizeof(op));
        return OscListener(object, std::move(key), [object, op](const OscArgs &a) { (object->*op)(a); });
    }

    // A listener with an explicit identity: owner plus a name for the operation.
    OscListener(const void *owner, std::string operation, Callback callback)
        : _owner(owner), _operation(std::move(operation)), _callback(std::move(callback)) {}

    bool sameAs(const OscListener &other) const
    {
        return _owner == other._owner && _operation == other._operation;
    }
    void operator()(const OscArgs &args) const { _callback(args); }

private:
    const void *_owner;
    std::string _operation;
    Callback _callback;
};
