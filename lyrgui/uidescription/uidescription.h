#pragma once
// The in-memory UI description document: a tree whose top level holds named
// resources (bitmaps, fonts, colours, gradients), control tags, variables, custom
// attribute sets and view templates. It resolves names to objects and back, answers
// tag and variable questions, is edited in place and tells its listeners.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lyrgui/lib/cmultiframebitmap.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/platform/iplatformbitmap.h"
#include "lyrgui/lib/resourcedescription.h"
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/lib/utf8text.h"
#include "lyrgui/uidescription/iuidescription.h"
#include "lyrgui/uidescription/uiattributes.h"

namespace LYRGUI {

class DescriptionListener;
class IContentProvider;
class InputStream;
class OutputStream;

namespace Detail {
class UINode;
struct BuildOrigin;
}

// The name of the template a view was built from, with its terminating zero: on the
// top view of every built template.
inline constexpr CViewAttributeID templateNameAttribute = makeViewAttributeID("uitl");

class UIDescription : public PlainReferenceCounted, public IUIDescription {
public:
    struct FocusDrawingSettings {
        bool enabled{false};
        double width{1.};
        // A colour entry's name or a "#rrggbbaa" text.
        Utf8Text colorName;
    };

    // Delegates that may give a bitmap entry the image it found nowhere else.
    class PlatformBitmapCreator {
    public:
        virtual ~PlatformBitmapCreator() noexcept = default;
        virtual SharedPointer<IPlatformBitmap> createBitmap(const UIAttributes& attributes) = 0;
    };
    class BitmapCreator {
    public:
        virtual ~BitmapCreator() noexcept = default;
        virtual SharedPointer<CBitmap> createBitmap(const UIAttributes& attributes,
                                                    const IUIDescription* description) = 0;
    };

    using BitmapFilterList = std::vector<SharedPointer<UIAttributes>>;
    using ViewList = std::vector<SharedPointer<CView>>;

    // Bits of the save flags.
    enum SaveFlags : int32_t {
        // writeToFile also writes a resource script listing the bitmaps.
        kWriteResourceScript = 1 << 0,
        // Bitmaps' file contents go into the document; without it embedded data goes.
        kEmbedBitmaps = 1 << 1,
        // With kEmbedBitmaps: data already embedded is kept as it is.
        kKeepEmbeddedData = 1 << 2,
        kWriteAsXml = 1 << 3,
    };

    // The name is copied. The view factory is not owned.
    explicit UIDescription(const ResourceDescription& resource, IViewFactory* viewFactory = nullptr);
    // The provider is not owned; the next load reads from it.
    explicit UIDescription(IContentProvider* contentProvider, IViewFactory* viewFactory = nullptr);
    ~UIDescription() noexcept override;
    UIDescription(const UIDescription&) = delete;
    UIDescription& operator=(const UIDescription&) = delete;

    // IUIDescription
    CView* createView(std::string_view templateName, IController* controller) const override;
    CBitmap* bitmapByName(std::string_view name) const override;
    CFontDesc* fontByName(std::string_view name) const override;
    bool colorByName(std::string_view name, CColor& color) const override;
    CGradient* gradientByName(std::string_view name) const override;
    int32_t controlTagByName(std::string_view name) const override;
    IControlListener* controlListenerByName(std::string_view name) const override;
    IController* controller() const override;
    const char* nameOfColor(const CColor& color) const override;
    const char* nameOfFont(const CFontDesc* font) const override;
    const char* nameOfBitmap(const CBitmap* bitmap) const override;
    const char* nameOfGradient(const CGradient* gradient) const override;
    const char* nameOfControlTag(int32_t tag) const override;
    bool variableText(std::string_view name, std::string& text) const override;
    bool variableNumber(std::string_view name, double& number) const override;
    void collectTemplateNames(UIDescriptionNameList& names) const override;
    void collectColorNames(UIDescriptionNameList& names) const override;
    void collectFontNames(UIDescriptionNameList& names) const override;
    void collectBitmapNames(UIDescriptionNameList& names) const override;
    void collectGradientNames(UIDescriptionNameList& names) const override;
    void collectControlTagNames(UIDescriptionNameList& names) const override;
    const IViewFactory* viewFactory() const override;

    // Settings; none of the objects is owned.
    void setController(IController* controller);
    void setContentProvider(IContentProvider* provider);
    // Refuses this description and one whose shared resources lead back to it.
    bool setSharedResources(const SharedPointer<UIDescription>& description);
    const SharedPointer<UIDescription>& sharedResources() const;
    SharedPointer<Detail::UINode> rootNode() const;
    bool hasRootNode() const;
    const std::string& filePath() const;
    void setFilePath(std::string_view path);
    const ResourceDescription& resourceDescription() const;
    IContentProvider* contentProvider() const;
    void setPlatformBitmapCreator(PlatformBitmapCreator* creator);
    void setBitmapCreator(BitmapCreator* creator);

    // Reads the tree once: from the content provider, else the resource, else an
    // absolute file path. Without a readable document the root is an empty one and
    // the answer false.
    virtual bool load();
    // JSON from the provider's current position, else XML from its start.
    static SharedPointer<Detail::UINode> parseDescription(IContentProvider& provider);
    // True only when every file asked for was written whole.
    virtual bool writeToFile(std::string_view fileName, int32_t flags, void* saveContext = nullptr);
    bool writeToStream(OutputStream& stream, int32_t flags, void* saveContext = nullptr);
    virtual bool writeRcFile(std::string_view fileName);
    // Non-null only while the listeners hear beforeSave.
    void* saveContext() const;

    // Builds one node and its subtree with the current controller.
    CView* createViewFromNode(Detail::UINode* node) const;
    // Builds a template as a page of a view-switch container that a build of this
    // description made, within that build's bounds.
    CView* createPage(std::string_view templateName, IController* controller,
                      const Detail::BuildOrigin& origin) const;
    // What a view made by the build under way costs beside the values it was handed
    // (rows, segments, lines), counted against the build's bytes: false, and the build
    // fails, when it does not fit. Outside a build nothing is counted and it fits.
    bool chargeBuild(uint64_t bytes) const;
    // The template name the top view of a built template carries.
    static bool templateNameOfView(const CView* view, std::string& name);
    // The node that describes a view of a built template: the template for its top
    // view, else the node at the view's place below it.
    Detail::UINode* nodeForView(const CView* view) const;
    // A compact JSON view list of the views' nodes, the custom set after them. False
    // when none of the views has a node.
    bool storeViews(const ViewList& views, OutputStream& stream,
                    const SharedPointer<UIAttributes>& customAttributes = nullptr) const;
    // Builds each view of a list with the current controller and appends it; the
    // custom set goes where asked. True when views holds any view afterwards.
    bool restoreViews(InputStream& stream, ViewList& views,
                      SharedPointer<UIAttributes>* customAttributes = nullptr);

    const UIAttributes* findTemplateAttributes(std::string_view name) const;
    // Every entry drops the bitmap, font or gradient it made.
    void freePlatformResources();

    bool hasBitmap(std::string_view name) const;
    bool hasColor(std::string_view name) const;
    bool hasFont(std::string_view name) const;
    bool hasGradient(std::string_view name) const;
    // The name collectGradientNames lists first, or null, without listing the others.
    const std::string* firstGradientName() const;
    // The first of base, base + " 2", base + " 3", ... that names no gradient.
    std::string unusedGradientName(const std::string& base) const;
    bool hasControlTag(std::string_view name) const;
    bool alternativeFontNames(std::string_view name, std::string& names) const;
    bool controlTagExpression(std::string_view name, std::string& expression) const;

    SharedPointer<UIAttributes> getCustomAttributes(std::string_view name) const;
    SharedPointer<UIAttributes> getCustomAttributes(std::string_view name, bool create);
    // Stores "name" into the set itself; false when the entry exists.
    bool addCustomAttributes(std::string_view name, const SharedPointer<UIAttributes>& attributes);

    FocusDrawingSettings focusDrawingSettings() const;
    void setFocusDrawingSettings(const FocusDrawingSettings& settings);

    // Numbers, "tag." and "var." references, + - * / and parentheses.
    bool calculateExpression(std::string_view expression, double& result) const;
    bool changeControlTag(std::string_view name, std::string_view tagSource, bool create = false);

    void changeBitmap(std::string_view name, std::string_view path,
                      const std::optional<CRect>& ninePartOffsets = std::nullopt);
    void changeMultiFrameBitmap(std::string_view name, std::string_view path,
                                const std::optional<MultiFrameDesc>& description);
    void changeColor(std::string_view name, const CColor& color);
    void changeFont(std::string_view name, CFontDesc* font);
    void changeGradient(std::string_view name, CGradient* gradient);
    void changeAlternativeFontNames(std::string_view name, std::string_view names);

    void changeBitmapName(std::string_view oldName, std::string_view newName);
    void changeColorName(std::string_view oldName, std::string_view newName);
    void changeFontName(std::string_view oldName, std::string_view newName);
    void changeGradientName(std::string_view oldName, std::string_view newName);
    void changeControlTagName(std::string_view oldName, std::string_view newName);

    void removeBitmap(std::string_view name);
    void removeColor(std::string_view name);
    void removeFont(std::string_view name);
    void removeGradient(std::string_view name);
    void removeControlTag(std::string_view name);

    // Each set: "name" is the filter, every other pair a property and its value.
    void changeBitmapFilters(std::string_view bitmapName, const BitmapFilterList& filters);
    void collectBitmapFilters(std::string_view bitmapName, BitmapFilterList& filters) const;

    // Listeners are not owned and must be unregistered before they go.
    void registerListener(DescriptionListener* listener);
    void unregisterListener(DescriptionListener* listener);

protected:
    // What loading does with the tree it made: it becomes the root when there is none
    // yet, and the built-in entries are added. False when a root existed.
    bool adoptRootNode(const SharedPointer<Detail::UINode>& root);
    void addBuiltinFontsAndColors();

private:
    friend struct UIDescriptionTestAccess;
    struct Impl;
    enum class Notification;

    CView* buildTemplate(std::string_view templateName) const;
    CView* buildViewFromNode(Detail::UINode* node) const;
    Detail::UINode* findSectionNode(std::string_view name) const;
    Detail::UINode* findTemplateNode(std::string_view name) const;
    const UIDescription* resourceOwner(std::string_view sectionName) const;
    template <class Node>
    Node* findEntry(std::string_view section, std::string_view name) const;
    template <class Node>
    const char* findName(std::string_view section, const std::function<bool(Node&)>& matches) const;
    template <class Node>
    void collectNames(std::string_view section, UIDescriptionNameList& names) const;
    Detail::UINode* variablesSection() const;
    bool evaluateTag(Detail::UINode* entry, double& value) const;
    bool evaluateEntry(Detail::UINode* entry, std::string expression, double& value) const;
    void applyBitmapFilters(Detail::UINode* entry, CBitmap* bitmap) const;
    void mergeScaledVariants(Detail::UINode* entry, CBitmap* bitmap) const;
    void notify(Notification which);
    void renameEntry(std::string_view section, std::string_view oldName, std::string_view newName,
                     Notification which);
    void removeEntry(std::string_view section, std::string_view name, Notification which);

    std::unique_ptr<Impl> impl;
};

} // namespace LYRGUI
