/*
 * Describes Item and Document to the object model and implements the document's item handling.
 * Items are kept only as the document's child objects, so adding, removing and rendering all work
 * on the child list.
 */
#include "document.h"

V_OBJECT_DESCRIPTION(Item, VObject)
{
    meta.constructor<VObject *>("Item(VObject *parent)", nullptr);
    meta.signal("textChanged(VString text)", &Item::textChanged);
    meta.slot("setText(VString text)", &Item::setText);
    meta.property("VString text", &Item::text).write(&Item::setText).notify("textChanged(VString)");
    meta.property("int size", &Item::size);
}

V_OBJECT_DESCRIPTION(Document, VObject)
{
    meta.interface<VScriptable>("VScriptable");
    meta.signal("titleChanged(VString title)", &Document::titleChanged);
    meta.signal("itemAdded(Item* item)", &Document::itemAdded);
    meta.slot("Item* addItem(VString name, VString text)", &Document::addItem);
    meta.slot("removeItem(VString name)", &Document::removeItem);
    meta.method("VString render()", &Document::render);
    meta.property("VString title", &Document::title)
        .write(&Document::setTitle)
        .notify("titleChanged(VString)");
    meta.property("int itemCount", &Document::itemCount);
}

Item *Document::addItem(const VString &name, const VString &text)
{
    Item *item = new Item(this);
    item->setObjectName(name);
    item->setText(text);
    // Emitted last, so that handlers already see the item's name and text. The textChanged from
    // setText() above comes too early for handlers connected here.
    itemAdded(item);
    return item;
}

void Document::removeItem(const VString &name)
{
    // Only direct children are searched, so an object nested inside an item is never removed.
    delete findChild<Item *>(name, FindDirectChildrenOnly);
}

VString Document::render() const
{
    VString text = m_title + VString(":");
    // The cast is unchecked: every child of a document must be an Item.
    for (VObject *child : children())
        text += VString("\n  ") + child->objectName() + VString(" = ") + static_cast<Item *>(child)->text();
    return text;
}
