// A host application exposing its document to a script: the script edits the document through
// its slots and properties, reaches items by name, and listens to the document's and the items'
// signals; the host listens too, and changes made by the host reach the script's handlers. The
// host class Item is a script constructor too: the script makes an item of its own with new.

#include "document.h"

#include <vcoreapplication.h>
#include <vmetatype.h>
#include <vscriptengine.h>

#include <cstdio>

static const char *const script = R"(
var log = [];
doc.titleChanged.connect(function (title) { log.push('title is now ' + title); });
doc.itemAdded.connect(function (item) {
    log.push('added ' + item.objectName);
    item.textChanged.connect(item, function (text) { log.push(this.objectName + ' says ' + text); });
});

doc.title = 'Shopping';
doc.addItem('milk', '1 l');
doc.addItem('bread', 'rye');
doc.milk.text = '2 l';
doc.removeItem('bread');
log.push(doc.itemCount + ' item(s), ' + doc.findChildren().length + ' child(ren)');

// An item made by the script, in the document (its parent); without a parent it would be deleted
// once the script no longer refers to it.
var note = new Item(doc);
note.objectName = 'note';
note.text = 'call home';
log.push('made ' + note.objectName + (note instanceof Item ? ' (an Item)' : '') + ', ' + doc.itemCount + ' item(s)');
)";

static void printLog(VScriptEngine &engine)
{
    VScriptValue log = engine.globalObject().property(VString("log"));
    int length = log.property(VString("length")).toInt32();
    for (int i = 0; i < length; ++i)
        std::printf("%s\n", log.property(quint32(i)).toString().toUtf8().constData());
    engine.evaluate(VString("log = [];"));
}

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv);
    vRegisterMetaType<Item *>("Item*");

    VScriptEngine engine;
    Document document;
    document.setObjectName(VString("doc"));
    engine.globalObject().setProperty(VString("doc"), engine.newVObject(&document));
    engine.globalObject().setProperty(VString("Item"), engine.newVMetaObject(&Item::staticMetaObject));

    engine.evaluate(VString(script), VString("document.js"));
    if (engine.hasUncaughtException()) {
        std::fprintf(stderr, "uncaught exception: %s\n",
                     engine.uncaughtException().toString().toUtf8().constData());
        return 1;
    }
    printLog(engine);

    // The host changes its own objects; the script's handlers hear of it.
    document.setTitle(VString("Groceries"));
    document.findChild<Item *>(VString("milk"))->setText(VString("3 l"));
    printLog(engine);

    std::printf("%s\n", document.render().toUtf8().constData());
    return 0;
}
