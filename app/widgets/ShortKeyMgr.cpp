// The shortcut table: built-in records, shortkey.cfg and the matching of key presses.
#include "ShortKeyMgr.h"

#include "param/seriDocument.h"
#include "qovlink/qovDirMgr.h"

#include <QKeyEvent>

namespace {

constexpr const char* kShortKeyFile = "shortkey.cfg";
constexpr const char* kShortKeyExtension = ".cfg";
constexpr const char* kShortKeyListKey = "m_keyDataList";

utils::path shortKeyFilePath()
{
    return QovDirMgr::configPath().join(kShortKeyFile);
}

void reportShortKeyError(SdkError code)
{
    utils::ErrorHandle::instance().raiseError(code, utils::kAbortOrContinue);
}

}  // namespace

ShortKeyMgr* ShortKeyMgr::instance()
{
    // A function-local static is constructed once even when first used from two threads.
    static ShortKeyMgr* mgr = new ShortKeyMgr();
    return mgr;
}

ShortKeyMgr::ShortKeyMgr() : QObject(nullptr)
{
    // A stored table is the user's: it is kept. Only a missing or damaged file gives way to the
    // built-in table.
    if (!shortKeyFilePath().isExist() || load() != 0)
        reset();
}

std::vector<ShortKeyProperty> ShortKeyMgr::builtInTable()
{
    const unsigned ctrl = Qt::ControlModifier;
    const unsigned shift = Qt::ShiftModifier;
    return {
        {SK_MARK, Qt::Key_F2, 0, true, false},
        {SK_PREVIEW, Qt::Key_F1, 0, true, false},
        {SK_FILE_NEW, Qt::Key_N, ctrl, true, false},
        {SK_FILE_OPEN, Qt::Key_O, ctrl, true, false},
        {SK_FILE_SAVE, Qt::Key_S, ctrl, true, false},
        {SK_FILE_SAVEAS, Qt::Key_S, ctrl | shift, true, false},
        {SK_SEL_DELETE, Qt::Key_Backspace, 0, true, true},
        {SK_MOVE_UP, Qt::Key_Up, 0, true, true},
        {SK_MOVE_DOWN, Qt::Key_Down, 0, true, true},
        {SK_MOVE_LEFT, Qt::Key_Left, 0, true, true},
        {SK_MOVE_RIGHT, Qt::Key_Right, 0, true, true},
        {SK_MOVE_UP_LARGE, Qt::Key_Up, shift, true, true},
        {SK_MOVE_DOWN_LARGE, Qt::Key_Down, shift, true, true},
        {SK_MOVE_LEFT_LARGE, Qt::Key_Left, shift, true, true},
        {SK_MOVE_RIGHT_LARGE, Qt::Key_Right, shift, true, true},
        {SK_MOVE_CENTER, Qt::Key_C, 0, true, true},
        {SK_EDIT_GROUP, Qt::Key_G, ctrl, true, true},
        {SK_EDIT_UNGROUP, Qt::Key_U, ctrl, true, true},
        {SK_EDIT_COMBINE, Qt::Key_M, ctrl, true, true},
        {SK_EDIT_SPLIT, Qt::Key_K, ctrl, true, true},
        {SK_EDIT_FILL, Qt::Key_H, ctrl, true, true},
        // The transform window (move, rotate, mirror, size, slant): a key no other command has.
        {SK_EDIT_TRANSFORM, Qt::Key_T, ctrl, true, true},
        {SK_EDIT_TOBEZIER, Qt::Key_Q, ctrl, true, true},
        {SK_SEL_ALL, Qt::Key_A, ctrl, true, true},
        {SK_SEL_REVERSE, Qt::Key_I, ctrl, true, true},
        {SK_EDIT_COPY, Qt::Key_C, ctrl, true, true},
        {SK_EDIT_CUT, Qt::Key_X, ctrl, true, true},
        {SK_EDIT_PASTE, Qt::Key_V, ctrl, true, true},
        {SK_EDIT_UNDO, Qt::Key_Z, ctrl, true, true},
        {SK_EDIT_REDO, Qt::Key_Y, ctrl, true, true},
        {SK_SHAPE_ZOOMIN, Qt::Key_PageUp, shift, true, true},
        {SK_SHAPE_ZOOMOUT, Qt::Key_PageDown, shift, true, true},
    };
}

int ShortKeyMgr::match(int key, Qt::KeyboardModifiers modifiers) const
{
    // Keys of the numeric keypad carry the keypad flag (the arrows with Num Lock off among
    // them); the flag names where the key sits, not a modifier the user holds.
    const unsigned held = static_cast<unsigned>(modifiers & ~Qt::KeypadModifier);
    const bool focusInEdit = shortKeyFocusInEdit();
    for (const ShortKeyProperty& record : m_keyDataList) {
        // Key 0 is "no key": keys the toolkit does not know also arrive as 0.
        if (!record.enabled || !record.isKeyValid())
            continue;
        if (record.disabledFocusInEdit && focusInEdit)
            continue;
        if (record.key != static_cast<unsigned>(key))
            continue;
        if (record.modifier != held)
            continue;
        return record.id;
    }
    return 0;
}

void ShortKeyMgr::keyPress(QKeyEvent* event)
{
    if (event == nullptr)
        return;
    const int id = match(event->key(), event->modifiers());
    if (id != 0)
        emit signal_shortkeyTriggered(id);
}

void ShortKeyMgr::sendKeySignal(ShortKeyId id)
{
    emit signal_shortkeyTriggered(id);
}

int ShortKeyMgr::setKeyDataList(std::vector<ShortKeyProperty> list)
{
    m_keyDataList = std::move(list);
    return save();
}

int ShortKeyMgr::reset()
{
    m_keyDataList = builtInTable();
    return save();
}

int ShortKeyMgr::save()
{
    SeriDocument doc(utils::JsonSave{}, kShortKeyExtension);
    SeriArray array(utils::JsonSave{});
    for (const ShortKeyProperty& record : m_keyDataList) {
        // A record that does not write ends the list there; what came before is still kept.
        SeriObject element(utils::JsonSave{});
        SdkError e = record.save(element);
        if (e == 0)
            e = array.addSeriObject(std::move(element));
        if (e != 0)
            break;
    }
    if (SdkError e = doc.setSeriArray(kShortKeyListKey, std::move(array))) {
        reportShortKeyError(e);
        return e;
    }
    return doc.writeToFile(shortKeyFilePath(), SeriOption());
}

int ShortKeyMgr::load()
{
    const utils::path file = shortKeyFilePath();
    if (!file.isExist())
        return 0;
    m_keyDataList.clear();
    // An unreadable file leaves the document empty, and the list is then missing.
    SeriDocument doc(utils::JsonLoad{});
    doc.readFromFile(file);

    SeriArray array(utils::JsonLoad{});
    if (SdkError e = doc.getSeriArray(kShortKeyListKey, array)) {
        reportShortKeyError(e);
        return e;
    }
    std::vector<ShortKeyProperty> list(array.size());
    for (size_t i = 0; i < list.size(); ++i) {
        SeriObject element(utils::JsonLoad{});
        SdkError e = array.getSeriObject(i, element);
        if (e == 0)
            e = list[i].load(element);
        if (e != 0) {
            reportShortKeyError(e);
            return e;
        }
    }
    m_keyDataList = std::move(list);
    return 0;
}
