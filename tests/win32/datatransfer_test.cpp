// OLE data exchange: a data object over a package (formats, enumerator, the
// DROPFILES block byte for byte), a package over a data object, the clipboard, the
// drop target called directly, the drop source, and shortcuts among dropped files.
#include <windows.h>
#include <shlobj.h>

#include <cstring>

#include "lyrgui/lib/cdropsource.h"
#include "lyrgui/lib/platform/win32/win32dataobject.h"
#include "lyrgui/lib/platform/win32/win32dragging.h"
#include "lyrgui/lib/platform/win32/win32support.h"
#include "tests/win32/testframe.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using DataTransferTest = Win32Test;
using Type = IDataPackage::DataType;

// Entries keep the order they are listed in, which the tests below rely on. The length is passed
// explicitly, so a string with zeros inside, such as the three bytes 01 00 02, arrives whole
// instead of ending at its first zero.
SharedPointer<CDropSource> package(std::initializer_list<std::pair<std::string, Type>> entries)
{
    auto source = adoptNew<CDropSource>();
    for (const auto& [bytes, type] : entries)
        source->add(bytes.data(), static_cast<uint32_t>(bytes.size()), type);
    return source;
}

// The length comes from the memory block itself and not from a terminator, so zeros inside the
// data and at its end are part of the result. The bytes are copied while the block is locked. The
// medium still belongs to the caller, who has to release it.
std::string globalBytes(const STGMEDIUM& medium)
{
    const SIZE_T size = GlobalSize(medium.hGlobal);
    const void* p = GlobalLock(medium.hGlobal);
    std::string bytes(static_cast<const char*>(p), size);
    GlobalUnlock(medium.hGlobal);
    return bytes;
}

// An empty string stands for any answer other than S_OK, so a test that cares why nothing came
// passes `result`. On success the bytes are copied out first and the medium released after, since
// releasing it gives up the memory they are read from.
std::string getData(IDataObject& object, CLIPFORMAT format, HRESULT* result = nullptr)
{
    FORMATETC f = makeFormat(format);
    STGMEDIUM medium = {};
    const HRESULT hr = object.GetData(&f, &medium);
    // Stored ahead of the early return, so that a failure code reaches the caller too.
    if (result)
        *result = hr;
    if (hr != S_OK)
        return {};
    EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
    std::string bytes = globalBytes(medium);
    ReleaseStgMedium(&medium);
    return bytes;
}

// A terminator is counted only if the string itself holds one, which is why callers append L'\0'
// by hand. Each wchar_t gives two bytes on Windows, so "A" with its terminator becomes four bytes.
std::string wideBytes(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// Besides copying the entries out, this checks that getData reports the same size and type as
// getDataSize and getDataType for the same index, so each test that uses it covers that agreement
// as well. The result holds copies and does not depend on the package staying alive.
std::vector<std::pair<Type, std::string>> entriesOf(const IDataPackage& p)
{
    std::vector<std::pair<Type, std::string>> result;
    for (uint32_t i = 0; i < p.getCount(); ++i) {
        const void* buffer = nullptr;
        Type type = Type::Invalid;
        const uint32_t size = p.getData(i, buffer, type);
        EXPECT_EQ(size, p.getDataSize(i));
        EXPECT_EQ(type, p.getDataType(i));
        result.emplace_back(type, std::string(static_cast<const char*>(buffer), size));
    }
    return result;
}

TEST_F(DataTransferTest, ADataObjectOffersEachKindOfEntryInItsFormat)
{
    // The text is six bytes in UTF-8 but five characters, so the two text formats below must
    // differ in length by more than a factor: 7 bytes for CF_TEXT and 12 for CF_UNICODETEXT,
    // terminators included. Two paths are given to show that they share one CF_HDROP block.
    auto source = package({{"h\xc3\xa9llo", Type::Text}, {"A", Type::FilePath}, {"BC", Type::FilePath},
                           {std::string("\x01\x00\x02", 3), Type::Binary}});
    // A new data object already holds one reference, the test's own. The Release at the end must
    // therefore return 0, which also shows that none of the calls in between kept a reference.
    auto* object = new Win32DataObject(source);
    for (CLIPFORMAT f : {CLIPFORMAT(CF_TEXT), CLIPFORMAT(CF_UNICODETEXT), CLIPFORMAT(CF_HDROP), kBinaryClipFormat}) {
        FORMATETC format = makeFormat(f);
        EXPECT_EQ(object->QueryGetData(&format), S_OK) << f;
    }
    FORMATETC bitmap = makeFormat(CF_BITMAP);
    EXPECT_EQ(object->QueryGetData(&bitmap), DV_E_FORMATETC);

    EXPECT_EQ(getData(*object, CF_UNICODETEXT), wideBytes(std::wstring(L"h\u00e9llo") + L'\0'));
    EXPECT_EQ(getData(*object, CF_TEXT), std::string("h\xc3\xa9llo\0", 7)) << "UTF-8 bytes";
    EXPECT_EQ(getData(*object, kBinaryClipFormat), std::string("\x01\x00\x02", 3));

    const std::string drop = getData(*object, CF_HDROP);
    // The block starts with a DROPFILES header of 20 bytes, zero but for two fields. Both values
    // fit in one byte, so with little-endian order setting the first byte of each field is enough.
    std::string expected(20, '\0');
    expected[0] = 20; // offset of the names
    expected[16] = 1; // wide
    // Each name ends with a zero and one more zero ends the list. The length is given as 6 because
    // the constructor would otherwise stop after "A".
    expected += wideBytes(std::wstring(L"A\0BC\0\0", 6));
    EXPECT_EQ(drop, expected);
    // The same size reached from the names: 2 + 3 characters with their terminators are 10 bytes,
    // the header and the final wide zero are 22, together 32.
    EXPECT_EQ(drop.size(), (2u + 3u) * 2 + 22u);

    // Starts as S_OK so that the expected failure can only come from the call. GetData answers
    // E_UNEXPECTED for a format it lacks, while QueryGetData above answers DV_E_FORMATETC for the
    // same one.
    HRESULT hr = S_OK;
    getData(*object, CF_BITMAP, &hr);
    EXPECT_EQ(hr, E_UNEXPECTED);
    FORMATETC text = makeFormat(CF_TEXT);
    STGMEDIUM medium = {};
    EXPECT_EQ(object->GetDataHere(&text, &medium), E_NOTIMPL);
    EXPECT_EQ(object->SetData(&text, &medium, FALSE), E_NOTIMPL);
    EXPECT_EQ(object->DAdvise(&text, 0, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(object->Release(), 0u);
}

TEST_F(DataTransferTest, MissingEntriesAndEmptyPackagesAnswerUnexpected)
{
    // One package has no entries and the other has only a binary one. Neither can supply text or
    // files, so both must give the same answers for all three formats.
    for (auto source : {package({}), package({{"x", Type::Binary}})}) {
        auto* object = new Win32DataObject(source);
        for (CLIPFORMAT f : {CLIPFORMAT(CF_UNICODETEXT), CLIPFORMAT(CF_TEXT), CLIPFORMAT(CF_HDROP)}) {
            HRESULT hr = S_OK;
            getData(*object, f, &hr);
            EXPECT_EQ(hr, E_UNEXPECTED) << f;
            FORMATETC format = makeFormat(f);
            EXPECT_EQ(object->QueryGetData(&format), DV_E_FORMATETC);
        }
        object->Release();
    }
}

TEST_F(DataTransferTest, TheEnumeratorListsTextAndFilesAndStopsAtBinary)
{
    // The enumerator goes by entry, not by distinct format: index 0 gives CF_UNICODETEXT, index 1
    // gives CF_HDROP, and the binary entry at index 2 ends the listing although another file
    // follows at index 3.
    auto source = package({{"t", Type::Text}, {"f", Type::FilePath}, {"b", Type::Binary}, {"g", Type::FilePath}});
    auto* object = new Win32DataObject(source);
    IEnumFORMATETC* e = nullptr;
    EXPECT_EQ(object->EnumFormatEtc(DATADIR_SET, &e), E_INVALIDARG);
    ASSERT_EQ(object->EnumFormatEtc(DATADIR_GET, &e), S_OK);
    FORMATETC f = {};
    // Starts at a value the enumerator would not report for a single format, so the checks for 1
    // and 0 prove that the count was written.
    ULONG fetched = 7;
    EXPECT_EQ(e->Next(1, &f, &fetched), S_OK);
    EXPECT_EQ(f.cfFormat, CF_UNICODETEXT);
    EXPECT_EQ(fetched, 1u);
    // One format with no count asked for.
    EXPECT_EQ(e->Next(1, &f, nullptr), S_OK);
    EXPECT_EQ(f.cfFormat, CF_HDROP);
    EXPECT_EQ(f.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
    EXPECT_EQ(f.lindex, -1);
    EXPECT_EQ(e->Next(1, &f, &fetched), S_FALSE) << "binary ends it";
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(e->Reset(), S_OK);
    // Skipping is by position and passes over the binary entry: three steps from the start lead to
    // "g" at index 3, so Next delivers a file format again. Skipping four reaches the end of the
    // four entries, and that is answered with S_FALSE.
    EXPECT_EQ(e->Skip(3), S_OK);
    EXPECT_EQ(e->Next(1, &f, nullptr), S_OK);
    EXPECT_EQ(f.cfFormat, CF_HDROP);
    EXPECT_EQ(e->Reset(), S_OK);
    EXPECT_EQ(e->Skip(4), S_FALSE);
    IEnumFORMATETC* clone = nullptr;
    EXPECT_EQ(e->Clone(&clone), E_NOTIMPL);
    EXPECT_EQ(e->Release(), 0u);
    object->Release();
}

TEST_F(DataTransferTest, APackageReadsTextFirstThenFilesThenBinary)
{
    // Only one kind of entry is read from a data object. Text wins even when a file was added
    // before it, and the file is then left out. Without text all files are taken in order, and
    // binary data comes last.
    const struct {
        SharedPointer<CDropSource> source;
        std::vector<std::pair<Type, std::string>> expected;
    } cases[] = {
        {package({{"f", Type::FilePath}, {"some text", Type::Text}}), {{Type::Text, "some text"}}},
        {package({{"C:\\a.txt", Type::FilePath}, {"C:\\b c.txt", Type::FilePath}}),
         {{Type::FilePath, "C:\\a.txt"}, {Type::FilePath, "C:\\b c.txt"}}},
        {package({{std::string("\0\xff", 2), Type::Binary}}), {{Type::Binary, std::string("\0\xff", 2)}}},
        {package({}), {}},
    };
    for (const auto& c : cases) {
        auto* object = new Win32DataObject(c.source);
        auto p = adoptNew<Win32DataPackage>(object);
        // The test gives up its reference before anything is read, so the package has to manage
        // with what it took hold of when it was constructed.
        object->Release();
        EXPECT_EQ(entriesOf(*p), c.expected);
        // Marker values for an index past the end. The call must return 0 and leave both output
        // arguments untouched, so a caller that ignores the return value keeps whatever it had put
        // there.
        const void* buffer = reinterpret_cast<const void*>(1);
        Type type = Type::Text;
        EXPECT_EQ(p->getData(9, buffer, type), 0u);
        EXPECT_EQ(buffer, reinterpret_cast<const void*>(1));
        EXPECT_EQ(type, Type::Text);
        EXPECT_EQ(p->getDataType(9), Type::Invalid);
        EXPECT_EQ(p->getDataSize(9), 0u);
    }
    EXPECT_EQ(adoptNew<Win32DataPackage>(nullptr)->getCount(), 0u);
}

TEST_F(DataTransferTest, TheClipboardRoundTrip)
{
    // The last character takes three bytes in UTF-8, so a conversion on the way through the
    // clipboard that lost or changed it would show in the comparison.
    ASSERT_TRUE(factory().setClipboard(package({{"clip \xe2\x82\xac", Type::Text}})));
    auto back = factory().getClipboard();
    ASSERT_TRUE(back);
    EXPECT_EQ(entriesOf(*back), (std::vector<std::pair<Type, std::string>>{{Type::Text, "clip \xe2\x82\xac"}}));
    ASSERT_TRUE(factory().setClipboard(package({{"C:\\x.png", Type::FilePath}})));
    back = factory().getClipboard();
    EXPECT_EQ(entriesOf(*back), (std::vector<std::pair<Type, std::string>>{{Type::FilePath, "C:\\x.png"}}));
    // Empties the clipboard, so that the data object placed there does not outlast the test.
    OleSetClipboard(nullptr);
}

// Notes each drag call by name together with the text of the first entry, keeping `calls` and
// `texts` the same length. Enter and move reply with `answer`. A drop replies only with whether it
// was accepted, so the effect after a drop has to come from an earlier answer.
class DragRecordingCallback : public RecordingFrameCallback {
public:
    DragOperation platformDragEnter(DragEventData data) override { return record("enter", data); }
    DragOperation platformDragMove(DragEventData data) override { return record("move", data); }
    void platformDragLeave(DragEventData data) override { record("leave", data); }
    bool platformDrop(DragEventData data) override
    {
        record("drop", data);
        return !refuseDrop;
    }
    DragOperation record(const char* what, const DragEventData& data)
    {
        calls.push_back(what);
        // The count is checked before front() because that is undefined on an empty vector.
        // Missing data is noted as an empty string, which the test would then see as a mismatch.
        texts.push_back(data.drag && data.drag->getCount() ? entriesOf(*data.drag).front().second : "");
        return answer;
    }
    DragOperation answer{DragOperation::Copy};
    bool refuseDrop{false};
    std::vector<std::string> calls;
    std::vector<std::string> texts;
};

// A frame under the desktop window that lives as long as this object. The callback is passed as a
// plain pointer and must outlive it; tests get this by declaring the callback first, since locals
// are destroyed in reverse order.
struct OwnFrame {
    explicit OwnFrame(IPlatformFrameCallback* callback, const CRect& size = CRect(0, 0, 120, 80))
    {
        auto created = getWin32Factory()->createFrame(callback, size, GetDesktopWindow(), PlatformType::HWND, nullptr);
        frame = SharedPointer<Win32Frame>(dynamic_cast<Win32Frame*>(created.get()));
        pumpMessages();
    }
    ~OwnFrame()
    {
        // The frame is told it is closed while the reference is still held. Messages are pumped
        // after the reference is dropped, so that whatever closing has queued is handled before
        // the next frame is made.
        frame->onFrameClosed();
        frame = nullptr;
        pumpMessages();
    }
    SharedPointer<Win32Frame> frame;
};

TEST_F(DataTransferTest, TheDropTargetTurnsDataObjectsIntoPackagesForTheFrame)
{
    DragRecordingCallback callback;
    OwnFrame f(&callback);
    // Unlike the data object, the drop target starts without a reference. The test takes one here,
    // and the Release at the end gives it back and must return 0.
    auto* target = new CDropTarget(f.frame);
    target->AddRef();
    auto* object = new Win32DataObject(package({{"dragged", Type::Text}}));
    DWORD effect = 99;
    const struct {
        DragOperation answer;
        DWORD effect;
    } mapping[] = {{DragOperation::Copy, DROPEFFECT_COPY}, {DragOperation::Move, DROPEFFECT_MOVE}, {DragOperation::None, DROPEFFECT_NONE}};
    for (const auto& m : mapping) {
        callback.answer = m.answer;
        EXPECT_EQ(target->DragEnter(object, 0, POINTL{0, 0}, &effect), S_OK);
        EXPECT_EQ(effect, m.effect);
        EXPECT_EQ(target->DragOver(0, POINTL{0, 0}, &effect), S_OK);
        EXPECT_EQ(effect, m.effect);
        EXPECT_EQ(target->DragLeave(), S_OK);
    }
    callback.answer = DragOperation::Copy;
    target->DragEnter(object, 0, POINTL{0, 0}, &effect);
    // On the way in, the effect tells what the source allows, here copy and move. On the way out
    // it must hold the single effect that was chosen.
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(target->Drop(object, 0, POINTL{0, 0}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY)) << "what the frame last answered";
    callback.answer = DragOperation::Move;
    target->DragEnter(object, 0, POINTL{0, 0}, &effect);
    callback.refuseDrop = true;
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->Drop(object, 0, POINTL{0, 0}, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE)) << "a refused drop did nothing";
    // With nothing entered the effect stays.
    effect = 77;
    target->Drop(object, 0, POINTL{0, 0}, &effect);
    EXPECT_EQ(effect, 77u);
    // Outside a drag nothing reaches the frame.
    EXPECT_EQ(target->DragOver(0, POINTL{0, 0}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    // Entering without a data object succeeds but starts no drag. The Drop and DragLeave that
    // follow therefore add nothing to the list of calls checked below.
    EXPECT_EQ(target->DragEnter(nullptr, 0, POINTL{0, 0}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    target->Drop(nullptr, 0, POINTL{0, 0}, &effect);
    target->DragLeave();

    // Three rounds of enter, move and leave for the mapping, then two of enter and drop. A drop
    // ends the drag by itself, without a leave, and the refused one is still passed on to the
    // frame.
    EXPECT_EQ(callback.calls, (std::vector<std::string>{"enter", "move", "leave", "enter", "move", "leave",
                                                        "enter", "move", "leave", "enter", "drop", "enter", "drop"}));
    // This covers leave and drop as well as enter and move: the package must still be readable in
    // the last call of a drag.
    for (const std::string& t : callback.texts)
        EXPECT_EQ(t, "dragged");
    IUnknown* unknown = nullptr;
    EXPECT_EQ(target->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&unknown)), E_NOINTERFACE);
    EXPECT_EQ(target->Release(), 0u);
    object->Release();
}

TEST_F(DataTransferTest, TheDropSourceDropsOnButtonUpAndCancelsOnEscape)
{
    auto* source = new Win32DropSource;
    // Either mouse button keeps the drag going. A modifier key alone does not, so MK_SHIFT counts
    // as released and drops. Escape comes first: it cancels even while the left button is held.
    const struct {
        BOOL escape;
        DWORD keys;
        HRESULT expected;
    } cases[] = {{FALSE, MK_LBUTTON, S_OK}, {FALSE, MK_RBUTTON, S_OK}, {FALSE, MK_SHIFT, DRAGDROP_S_DROP},
                 {FALSE, 0, DRAGDROP_S_DROP}, {TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL}};
    for (const auto& c : cases)
        EXPECT_EQ(source->QueryContinueDrag(c.escape, c.keys), c.expected) << c.keys;
    EXPECT_EQ(source->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
    EXPECT_EQ(source->Release(), 0u);
}

// The link object is filled in through one interface and saved through another, so both must
// belong to the same object, which As() ensures. COM has to be running on the calling thread. The
// target need not exist, which the test uses for its broken link.
bool makeShortcut(const std::wstring& link, const std::wstring& target)
{
    ComPtr<IShellLinkW> shellLink;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(shellLink.GetAddressOf()))))
        return false;
    shellLink->SetPath(target.c_str());
    ComPtr<IPersistFile> file;
    return SUCCEEDED(shellLink.As(&file)) && SUCCEEDED(file->Save(link.c_str(), TRUE));
}

// The same file can be named by a short or a long path, so both sides of a comparison go through
// here. The lookup fails for a file that does not exist, and then the path is returned unchanged.
std::string longPath(const std::string& path)
{
    const std::wstring wide = toWide(path);
    wchar_t buffer[1024];
    const DWORD n = GetLongPathNameW(wide.c_str(), buffer, 1024);
    return n ? toUtf8(buffer) : path;
}

TEST_F(DataTransferTest, DroppedShortcutsBecomeTheirTargetsInPlainAndDottedFolders)
{
    TempFolder temp(L"lyrgui-links");
    // The second folder has a dot in its name, which would mislead a check that looked for the
    // extension at the first dot of the whole path.
    for (const std::wstring folder : {L"plain", L"first.last"}) {
        temp.write(folder + L"\\target.txt", "x");
        const std::wstring dir = temp.path() + L"\\" + folder;
        const std::wstring target = dir + L"\\target.txt";
        // The upper-case extension shows that case does not matter when a shortcut is recognised.
        ASSERT_TRUE(makeShortcut(dir + L"\\good.LNK", target));
        ASSERT_TRUE(makeShortcut(dir + L"\\broken.lnk", dir + L"\\missing.txt"));
        temp.write(folder + L"\\notalink.lnk.txt", "y");
        auto* object = new Win32DataObject(package({{toUtf8(dir + L"\\good.LNK"), Type::FilePath},
                                                    {toUtf8(dir + L"\\notalink.lnk.txt"), Type::FilePath},
                                                    {toUtf8(dir + L"\\broken.lnk"), Type::FilePath}}));
        // The target of the broken link has to be absent by the time the package is built from the
        // data object.
        DeleteFileW((dir + L"\\missing.txt").c_str());
        auto p = adoptNew<Win32DataPackage>(object);
        object->Release();
        const auto entries = entriesOf(*p);
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(longPath(entries[0].second), longPath(toUtf8(target))) << toUtf8(folder);
        EXPECT_EQ(entries[1].second, toUtf8(dir + L"\\notalink.lnk.txt"));
        // Wine resolves a shortcut to a missing file to that path; a failing one keeps the link.
        EXPECT_TRUE(entries[2].second == toUtf8(dir + L"\\broken.lnk") ||
                    longPath(entries[2].second).find("missing.txt") != std::string::npos)
            << entries[2].second;
    }
    // Only the end of the last path component counts. A folder named x.lnk does not make its
    // content a shortcut, a further extension after .lnk rules it out, and "lnk" needs its dot,
    // though nothing has to stand before it.
    const struct {
        const wchar_t* name;
        bool shortcut;
    } names[] = {{L"C:\\a\\b.lnk", true}, {L"C:\\a\\b.LnK", true}, {L"C:\\first.last\\b.lnk", true},
                 {L"C:\\first.last\\b.txt", false}, {L"C:\\x.lnk\\b", false}, {L"b.lnk.txt", false},
                 {L"lnk", false}, {L".lnk", true}};
    for (const auto& n : names)
        EXPECT_EQ(Win32DataPackage::isShortcutName(n.name), n.shortcut) << toUtf8(n.name);
}

} // namespace
} // namespace LYRGUI::Win32Test
