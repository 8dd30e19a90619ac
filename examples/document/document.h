#ifndef DOCUMENT_H
#define DOCUMENT_H

// The host's own classes: a document holding named items. Scripts see them through their
// descriptions alone: properties, slots, signals and the items as named children; an item's
// invokable constructor lets a script make items with new.

#include <vobject.h>
#include <vscriptable.h>
#include <vstring.h>

class Item : public VObject {
    V_OBJECT(Item)
public:
    explicit Item(VObject *parent = nullptr) : VObject(parent) {}

    VString text() const { return m_text; }
    void setText(const VString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        textChanged(text);
    }
    int size() const { return m_text.size(); }

    void textChanged(const VString &text) { vEmit(this, &Item::textChanged, text); }

private:
    VString m_text;
};

class Document : public VObject, public VScriptable {
    V_OBJECT(Document)
public:
    explicit Document(VObject *parent = nullptr) : VObject(parent) {}

    VString title() const { return m_title; }
    void setTitle(const VString &title)
    {
        m_title = title;
        titleChanged(title);
    }
    int itemCount() const { return children().size(); }

    // Slots a script may call.
    Item *addItem(const VString &name, const VString &text);
    void removeItem(const VString &name);
    // The text of every item, one per line; the calling script's argument count shows how the
    // host can look at the call through VScriptable.
    VString render() const;

    void titleChanged(const VString &title) { vEmit(this, &Document::titleChanged, title); }
    void itemAdded(Item *item) { vEmit(this, &Document::itemAdded, item); }

private:
    VString m_title;
};

#endif // DOCUMENT_H
