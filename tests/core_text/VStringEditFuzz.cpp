// Drives VString and VByteArray through a sequence of edits decoded from the input and checks
// every step against a plain standard-library model of the same text. Positions and lengths come
// straight from the input, so most of them are out of range; the clamping rules are the ones the
// headers state. A snapshot copy taken along the way must never see later edits.

#include <vbytearray.h>
#include <vstring.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Replays fuzzer bytes as edits on a text and on a standard-library string, and aborts at the
// first difference. LLVMFuzzerTestOneInput calls run twice on the same bytes, for VString and for
// VByteArray. Each step of run reads an operation, a piece length and two numbers from this
// cursor, applies the edit to both sides, then checks the text and the snapshot. The model
// functions restate the clamping rules, so a change to those rules has to be made there as well.
struct Input {
    const uint8_t *data;
    size_t size;
    size_t at = 0;

    bool done() const { return at >= size; }
    // Past the end this gives 0, so a last step that is cut short still gets all its values.
    uint8_t byte() { return at < size ? data[at++] : 0; }
    // Small signed numbers around the interesting range -8 .. 40.
    int number() { return int(byte() % 49) - 8; }
};

// A negative position counts as 0, and one past the end fills the gap with spaces: "x" at 4 in
// "ab" gives "ab", two spaces and "x".
template <typename Model> void modelInsert(Model &model, int pos, const Model &text)
{
    if (pos < 0)
        pos = 0;
    if (size_t(pos) > model.size())
        model.resize(size_t(pos), ' ');
    model.insert(size_t(pos), text);
}

// A negative position counts from the end, and nothing happens if it is still negative. In "abcd",
// position -3 with length 9 starts at 1 and leaves "a".
template <typename Model> void modelRemove(Model &model, int pos, int len)
{
    int size = int(model.size());
    if (pos < 0)
        pos += size;
    if (pos < 0 || pos >= size || len <= 0)
        return;
    model.erase(size_t(pos), size_t(std::min(len, size - pos)));
}

template <typename Model> Model modelMid(const Model &model, int pos, int n)
{
    int size = int(model.size());
    // Has to return before substr, which throws when the position lies beyond the size.
    if (pos > size)
        return Model();
    if (pos < 0) {
        // The part before the start uses up length: position -2 with n = 4 gives the first two
        // units. A negative n means up to the end, so it must not be shifted.
        if (n >= 0)
            n += pos;
        pos = 0;
    }
    if (n < 0 || n > size - pos)
        n = size - pos;
    return model.substr(size_t(pos), size_t(std::max(n, 0)));
}

// A negative start counts from the end and stops at 0. A start equal to the size is allowed,
// because an empty needle matches there.
template <typename Model> int modelIndexOf(const Model &model, const Model &needle, int from)
{
    int size = int(model.size());
    if (from < 0)
        from = std::max(from + size, 0);
    if (from > size)
        return -1;
    size_t found = model.find(needle, size_t(from));
    return found == Model::npos ? -1 : int(found);
}

// Here from is the last position where a match may begin. In "aba", -2 becomes 1, so searching "a"
// finds 0. A start before the text finds nothing; it is not moved to 0 as in modelIndexOf.
template <typename Model> int modelLastIndexOf(const Model &model, const Model &needle, int from)
{
    int size = int(model.size());
    if (from < 0)
        from += size;
    if (from < 0 || needle.size() > model.size())
        return -1;
    size_t found = model.rfind(needle, size_t(from));
    return found == Model::npos ? -1 : int(found);
}

// Every occurrence, left to right, without rescanning replacement text; an empty needle matches
// before every unit and at the end.
template <typename Model> Model modelReplace(const Model &model, const Model &before, const Model &after)
{
    Model result;
    // Replacing nothing in "ab" with "-" gives "-a-b-". This needs its own branch, because the
    // loop below would never move past an empty match.
    if (before.empty()) {
        for (auto unit : model) {
            result += after;
            result += unit;
        }
        return result + after;
    }
    size_t from = 0;
    for (size_t at = model.find(before); at != Model::npos; at = model.find(before, from)) {
        result += model.substr(from, at - from);
        result += after;
        // Continues after the match in the source text, so "aaa" with "aa" replaced by "a" gives
        // "aa" and is not reduced again.
        from = at + before.size();
    }
    return result + model.substr(from);
}

// Aborting is what makes the fuzzer treat the input as a failure and keep it.
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "model mismatch after %s\n", what);
    std::abort();
}

void check(const VString &s, const std::u16string &model, const char *what)
{
    // The unit after the text is tested separately, since comparing contents can't show a lost
    // terminator.
    if (s.size() != int(model.size()) || s.toStdU16String() != model || s.utf16()[s.size()] != 0)
        fail(what);
}

void check(const VByteArray &b, const std::string &model, const char *what)
{
    if (b.size() != int(model.size()) || b.toStdString() != model || b.constData()[b.size()] != 0)
        fail(what);
}

template <typename Text, typename Model, typename MakeText> void run(Input &in, MakeText makeText)
{
    Text text;
    Model model;
    Text snapshot;
    Model snapshotModel;
    while (!in.done()) {
        uint8_t op = in.byte() % 14;
        // Zero to three copies of one letter. The letter depends on the operation, which helps to
        // tell in a mismatch where text came from.
        Model piece(size_t(in.byte() % 4), typename Model::value_type('a' + op));
        Text pieceText = makeText(piece);
        int a = in.number();
        int b = in.number();
        switch (op) {
        case 0:
            text.append(pieceText);
            model += piece;
            break;
        case 1:
            text.prepend(pieceText);
            model.insert(0, piece);
            break;
        case 2:
            text.insert(a, pieceText);
            modelInsert(model, a, piece);
            break;
        case 3:
            text.remove(a, b);
            modelRemove(model, a, b);
            break;
        case 4:
            // Only positions inside the text or at its end are compared. The model treats a
            // replace as a removal followed by an insertion at the same place.
            if (a >= 0 && a <= int(model.size())) {
                text.replace(a, b, pieceText);
                modelRemove(model, a, b);
                modelInsert(model, a, piece);
            }
            break;
        case 5:
            text = text.mid(a, b);
            model = modelMid(model, a, b);
            break;
        case 6:
            // A negative length empties the text, and one at or past the end changes nothing.
            if (a < int(model.size()))
                model.resize(size_t(std::max(a, 0)));
            text.truncate(a);
            break;
        case 7:
            if (a > 0)
                model.resize(size_t(std::max(int(model.size()) - a, 0)));
            text.chop(a);
            break;
        case 8:
            snapshot = text;
            snapshotModel = model;
            break;
        case 9:
            // The argument is the string being changed, so append must still read the old text
            // properly while its buffer grows.
            text.append(text);
            model += Model(model);
            break;
        case 11:
            if (text.indexOf(pieceText, a) != modelIndexOf(model, piece, a))
                fail("indexOf");
            break;
        case 12:
            if (text.lastIndexOf(pieceText, a) != modelLastIndexOf(model, piece, a))
                fail("lastIndexOf");
            break;
        case 13: {
            // Masking with 3 gives 0 to 3 for negative numbers too (-1 & 3 is 3), so the count
            // never wraps to a huge size.
            Model replacement(size_t(b & 3), typename Model::value_type('a' + (a & 3)));
            if (!(piece.empty() && replacement.empty()) && !text.isNull()) {
                text.replace(pieceText, makeText(replacement));
                model = modelReplace(model, piece, replacement);
            }
            break;
        }
        // Operation 10 lands here. For left and right, a negative or too large count means the
        // whole text, so a step can double it.
        default:
            text = text.left(a) + text.right(b);
            model = (a < 0 || size_t(a) >= model.size() ? model : model.substr(0, size_t(a))) +
                    (b < 0 || size_t(b) >= model.size() ? model : model.substr(model.size() - size_t(b)));
            break;
        }
        if (model.size() > 4096) { // doubling edits would otherwise grow without bound
            // Both sides are emptied together, so the check below still holds; the snapshot keeps
            // its older text.
            text.clear();
            model.clear();
        }
        check(text, model, "an edit");
        // Runs after every step, so an edit that writes into a buffer shared with the snapshot is
        // caught at once.
        check(snapshot, snapshotModel, "an edit of the original (snapshot changed)");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Bounds the number of steps, and with it the time that one input can take.
    if (size > 2048)
        return 0;
    Input forString{data, size};
    run<VString, std::u16string>(
        forString, [](const std::u16string &m) { return VString::fromUtf16(m.data(), int(m.size())); });
    // A fresh cursor, because the first run has read its own to the end.
    Input forBytes{data, size};
    run<VByteArray, std::string>(forBytes,
                                 [](const std::string &m) { return VByteArray(m.data(), int(m.size())); });
    return 0;
}
