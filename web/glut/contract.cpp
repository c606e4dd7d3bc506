// The description of what the page and the program share (contract.h),
// written out of the enumerations and the record's own layout, so that the
// two sides cannot drift apart.
#include "contract.h"
#include "capture.h"

#include <cstddef>
#include <string>

// Builds one JSON object as text on the first request and returns that same string afterwards.
// _glutWebContract opens and closes the groups by hand, _contractField appends their numeric
// members, and _contractKinds supplies the two arrays that end the last group. Nothing checks the
// result, so quotes, commas and braces must balance across all three.
static void _contractField(std::string &out, const char *name, long value)
{
    // A last character of '{' means the group was just opened and needs no comma. back() requires
    // that out is not empty.
    if (out.back() != '{')
        out += ',';
    out += '"';
    out += name;
    out += "\":";
    out += std::to_string(value);
}

static std::string _contractKinds(void)
{
    // Kind 0 is none, so null and 0 fill its place and each array is indexed by kind: names[1] is
    // "glViewport", arguments[1] is 4.
    std::string names = "[null", arguments = "[0";
    for (int kind = 1; kind < captureKinds; kind++) {
        names += ",\"";
        names += captureKindNames[kind].name;
        names += '"';
        arguments += ',';
        arguments += std::to_string(captureKindNames[kind].arguments);
    }
    return "\"names\":" + names + "],\"arguments\":" + arguments + "]";
}

const char *_glutWebContract(void)
{
    // Static, so the returned pointer stays valid after the call.
    static std::string contract;
    if (!contract.empty())
        return contract.c_str();
    contract = "{\"pointer\":{";
    _contractField(contract, "press", glutWebPress);
    _contractField(contract, "release", glutWebRelease);
    _contractField(contract, "drag", glutWebDrag);
    _contractField(contract, "hover", glutWebHover);
    _contractField(contract, "enter", glutWebEnter);
    _contractField(contract, "leave", glutWebLeave);
    contract += "},\"key\":{";
    _contractField(contract, "keyDown", glutWebKeyDown);
    _contractField(contract, "keyUp", glutWebKeyUp);
    _contractField(contract, "specialDown", glutWebSpecialDown);
    _contractField(contract, "specialUp", glutWebSpecialUp);
    // the record of one call: its size and each field's byte offset
    contract += "},\"call\":{";
    _contractField(contract, "size", long(sizeof(CapturedCall)));
    _contractField(contract, "args", long(offsetof(CapturedCall, args)));
    _contractField(contract, "colour", long(offsetof(CapturedCall, colour)));
    _contractField(contract, "kind", long(offsetof(CapturedCall, kind)));
    _contractField(contract, "primitive", long(offsetof(CapturedCall, primitive)));
    _contractField(contract, "first", long(offsetof(CapturedCall, first)));
    _contractField(contract, "count", long(offsetof(CapturedCall, count)));
    _contractField(contract, "modelview", long(offsetof(CapturedCall, modelview)));
    _contractField(contract, "projection", long(offsetof(CapturedCall, projection)));
    _contractField(contract, "mode", long(offsetof(CapturedCall, mode)));
    _contractField(contract, "viewport", long(offsetof(CapturedCall, viewport)));
    _contractField(contract, "kept", long(offsetof(CapturedCall, kept)));
    // A kind number (19), not a byte offset like the fields before it.
    _contractField(contract, "draw", captureDraw);
    // _contractKinds adds no leading comma of its own.
    contract += ",";
    contract += _contractKinds();
    contract += "}}";
    return contract.c_str();
}
