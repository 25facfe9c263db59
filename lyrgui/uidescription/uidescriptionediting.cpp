/*
 * Edits the named entries of a description's sections and tells the registered listeners which
 * section changed. The change functions share one helper that updates an entry or makes it, and
 * they notify only if it changed something; renaming and removing go through two further helpers
 * that notify in either case. Notification first drops the expression outcomes kept in impl, so a
 * listener that asks for a tag or variable gets it worked out afresh. Names and paths arrive as
 * views that may point into the very entry being edited, so the editing functions copy them before
 * touching it.
 */
#include "lyrgui/uidescription/uidescription.h"

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/uidescription/detail/uibitmapnode.h"
#include "lyrgui/uidescription/detail/uicolornode.h"
#include "lyrgui/uidescription/detail/uicontroltagnode.h"
#include "lyrgui/uidescription/detail/uidescriptionimpl.h"
#include "lyrgui/uidescription/detail/uifontnode.h"
#include "lyrgui/uidescription/detail/uigradientnode.h"

namespace LYRGUI {

using namespace Detail;

namespace {

// Finds or makes the entry and updates it; a built-in entry is left alone. Answers
// whether anything was changed. Names are copies: the caller's text may be the
// entry's own.
template <class Node, class Update>
bool changeEntry(UINode* section, const std::string& name, const char* nodeName, Update&& update)
{
    // A missing section counts as nothing changed, so the callers send no notification for it.
    if (!section)
        return false;
    if (auto* entry = dynamic_cast<Node*>(section->children().findChildByName(name))) {
        if (entry->isBuiltIn())
            return false;
        // The flag tells the update whether the entry was there before; the bitmap functions pick
        // their order of calls by it.
        update(*entry, true);
        return true;
    }
    auto attributes = adoptNew<UIAttributes>();
    attributes->storeValue("name", name);
    auto* entry = new Node(nodeName, attributes);
    // The entry is filled in before it joins the section, so the section never holds a half-made
    // one.
    update(*entry, false);
    section->children().addChild(entry);
    // Only a new entry needs this; an update above leaves the name, and with it the position, as
    // it was.
    section->sortChildrenByName();
    return true;
}

} // namespace

// The edits in this file end here, and so does the start of a save. The outcomes are dropped
// before the test for listeners, because a change makes them stale whether or not anyone is
// listening.
void UIDescription::notify(Notification which)
{
    // An evaluation under way (a controller may change the document while it answers)
    // sees the change from here on, and keeps nothing it worked out across it.
    impl->forgetOutcomes();
    if (impl->listeners.isEmpty())
        return;
    // A listener may release the last reference to this description.
    const SharedPointer<UIDescription> keepAlive(this);
    impl->listeners.forEach([&](DescriptionListener* listener) {
        switch (which) {
        case Notification::ControlTags: listener->onControlTagsChanged(this); break;
        case Notification::Colors: listener->onColorsChanged(this); break;
        case Notification::Fonts: listener->onFontsChanged(this); break;
        case Notification::Bitmaps: listener->onBitmapsChanged(this); break;
        case Notification::Gradients: listener->onGradientsChanged(this); break;
        case Notification::BeforeSave: listener->beforeSave(this); break;
        }
    });
}

void UIDescription::registerListener(DescriptionListener* listener)
{
    // A null listener is ignored here, so the loop in notify can call each one without a test.
    if (listener)
        impl->listeners.add(listener);
}

void UIDescription::unregisterListener(DescriptionListener* listener) { impl->listeners.remove(listener); }

// Makes or updates a bitmap entry. Offsets that are not given still reach an existing entry as an
// empty optional, replacing what it had, while a new entry is simply not told of any.
void UIDescription::changeBitmap(std::string_view name, std::string_view path,
                                 const std::optional<CRect>& ninePartOffsets)
{
    // The update reads this copy by reference while it sets the path, which may be the text the
    // argument views.
    const std::string pathCopy(path);
    const bool changed = changeEntry<UIBitmapNode>(findSectionNode(kBitmapsSection), std::string(name),
                                                   "bitmap", [&](UIBitmapNode& entry, bool existing) {
                                                       if (existing) {
                                                           entry.setFilePath(pathCopy);
                                                           entry.setNinePartOffsets(ninePartOffsets);
                                                       } else {
                                                           if (ninePartOffsets)
                                                               entry.setNinePartOffsets(ninePartOffsets);
                                                           entry.setFilePath(pathCopy);
                                                       }
                                                   });
    // False for a built-in entry or a missing section; listeners then hear nothing.
    if (changed)
        notify(Notification::Bitmaps);
}

// The multi-frame counterpart of changeBitmap, with the same rule: an existing entry is handed the
// description even when it is empty, a new one only when there is one.
void UIDescription::changeMultiFrameBitmap(std::string_view name, std::string_view path,
                                           const std::optional<MultiFrameDesc>& description)
{
    const std::string pathCopy(path);
    const bool changed = changeEntry<UIBitmapNode>(findSectionNode(kBitmapsSection), std::string(name),
                                                   "bitmap", [&](UIBitmapNode& entry, bool existing) {
                                                       if (existing) {
                                                           entry.setFilePath(pathCopy);
                                                           entry.setMultiFrameDescription(description);
                                                       } else {
                                                           if (description)
                                                               entry.setMultiFrameDescription(description);
                                                           entry.setFilePath(pathCopy);
                                                       }
                                                   });
    if (changed)
        notify(Notification::Bitmaps);
}

void UIDescription::changeColor(std::string_view name, const CColor& color)
{
    // A new and an existing entry are treated alike here, so the update ignores its flag.
    if (changeEntry<UIColorNode>(findSectionNode(kColorsSection), std::string(name), "color",
                                 [&](UIColorNode& entry, bool) { entry.setColor(color); }))
        notify(Notification::Colors);
}

void UIDescription::changeFont(std::string_view name, CFontDesc* font)
{
    // Without a font no entry is made and nobody is notified, even when the name exists.
    if (!font)
        return;
    // The font may be held by nothing but the entry it replaces.
    const SharedPointer<CFontDesc> keep(font);
    if (changeEntry<UIFontNode>(findSectionNode(kFontsSection), std::string(name), "font",
                                [&](UIFontNode& entry, bool) { entry.setFont(font); }))
        notify(Notification::Fonts);
}

// Makes or updates a gradient entry and keeps impl's record of gradient names in step with the
// section. Unlike changeFont it does not turn a null pointer away but passes it on to the entry.
void UIDescription::changeGradient(std::string_view name, CGradient* gradient)
{
    // As with a font, the entry about to be changed may be the last holder.
    const SharedPointer<CGradient> keep(gradient);
    UINode* section = findSectionNode(kGradientsSection);
    const std::string nameCopy(name);
    // A new entry leaves what the creators were told of the section true.
    const bool adding = section && !section->children().findChildByName(nameCopy);
    // The mark describes the section without the new entry, so it has to be taken before
    // changeEntry adds one. For an existing entry a default mark stands in and is not used.
    const GradientNames::Mark before = adding ? GradientNames::mark(section->children()) : GradientNames::Mark{};
    if (!changeEntry<UIGradientNode>(section, nameCopy, "gradient",
                                     [&](UIGradientNode& entry, bool) { entry.setGradient(gradient); }))
        return;
    // Done before the notification, so that the record already knows the entry when a listener
    // runs.
    if (adding)
        impl->gradientNames.added(section->children(), before, section->children().findChildByName(nameCopy));
    notify(Notification::Gradients);
}

// Works on existing fonts only: an unknown name is ignored without a notification, where
// changeFont would make an entry.
void UIDescription::changeAlternativeFontNames(std::string_view name, std::string_view names)
{
    // Besides outliving the entry's old text, the copy supplies the terminating null that a view
    // need not have and the setter's C string needs.
    const std::string namesCopy(names);
    auto* entry = findEntry<UIFontNode>(kFontsSection, std::string(name));
    if (!entry)
        return;
    entry->setAlternativeFontNames(namesCopy.c_str());
    notify(Notification::Fonts);
}

// Gives an entry a new name in three steps: store it, tell the section which attribute changed and
// what it was, then sort again. Renaming "b" to "z" among "a", "b" and "c" moves the entry to the
// end. The notification goes out even when no entry had the old name.
void UIDescription::renameEntry(std::string_view sectionName, std::string_view oldName,
                                std::string_view newName, Notification which)
{
    // Storing the new name may overwrite the text oldName views, yet the old name is still needed
    // for the section afterwards.
    const std::string oldCopy(oldName);
    const std::string newCopy(newName);
    if (UINode* section = findSectionNode(sectionName)) {
        if (UINode* entry = section->children().findChildByName(oldCopy)) {
            entry->attributes()->storeValue("name", newCopy);
            section->notifyChildAttributeChange(entry, "name", oldCopy);
            section->sortChildrenByName();
        }
    }
    notify(which);
}

// Takes an entry out of its section. Built-in entries stay, and listeners are notified whether or
// not anything was removed.
void UIDescription::removeEntry(std::string_view sectionName, std::string_view name, Notification which)
{
    const std::string copy(name);
    if (UINode* section = findSectionNode(sectionName)) {
        UINode* entry = section->children().findChildByName(copy);
        if (entry && !entry->isBuiltIn())
            section->children().removeChild(entry);
    }
    notify(which);
}

// This and the four functions below tie a section to its notification. renameEntry does not check
// the pair, so a mismatch would send listeners to the wrong section.
void UIDescription::changeBitmapName(std::string_view oldName, std::string_view newName)
{
    renameEntry(kBitmapsSection, oldName, newName, Notification::Bitmaps);
}
void UIDescription::changeColorName(std::string_view oldName, std::string_view newName)
{
    renameEntry(kColorsSection, oldName, newName, Notification::Colors);
}
void UIDescription::changeFontName(std::string_view oldName, std::string_view newName)
{
    renameEntry(kFontsSection, oldName, newName, Notification::Fonts);
}
void UIDescription::changeGradientName(std::string_view oldName, std::string_view newName)
{
    renameEntry(kGradientsSection, oldName, newName, Notification::Gradients);
}
void UIDescription::changeControlTagName(std::string_view oldName, std::string_view newName)
{
    renameEntry(kControlTagsSection, oldName, newName, Notification::ControlTags);
}

// The removing functions pair section and notification in the same way for removeEntry.
void UIDescription::removeBitmap(std::string_view name)
{
    removeEntry(kBitmapsSection, name, Notification::Bitmaps);
}
void UIDescription::removeColor(std::string_view name) { removeEntry(kColorsSection, name, Notification::Colors); }
void UIDescription::removeFont(std::string_view name) { removeEntry(kFontsSection, name, Notification::Fonts); }
void UIDescription::removeGradient(std::string_view name)
{
    removeEntry(kGradientsSection, name, Notification::Gradients);
}
void UIDescription::removeControlTag(std::string_view name)
{
    removeEntry(kControlTagsSection, name, Notification::ControlTags);
}

// Replaces all children of a bitmap entry with one "filter" node per set. A set with name "blur"
// and radius "2" becomes a filter named "blur" with one "property" child whose name is "radius"
// and whose value is "2". An empty list just removes the old filters.
void UIDescription::changeBitmapFilters(std::string_view bitmapName, const BitmapFilterList& filters)
{
    auto* entry = findEntry<UIBitmapNode>(kBitmapsSection, std::string(bitmapName));
    if (!entry)
        return;
    // The sets may be the entry's own.
    const BitmapFilterList keep(filters);
    entry->children().removeAllChildren();
    for (const auto& set : keep) {
        // A null set, or one without a name, is left out.
        const std::string* filterName = set ? set->findValue("name") : nullptr;
        if (!filterName)
            continue;
        auto filterAttributes = adoptNew<UIAttributes>();
        filterAttributes->storeValue("name", *filterName);
        auto* filter = new UINode("filter", filterAttributes);
        for (const auto& [key, value] : *set) {
            // The name already sits on the filter node itself.
            if (key == "name")
                continue;
            auto property = adoptNew<UIAttributes>();
            property->storeValue("name", key);
            property->storeValue("value", value);
            filter->children().addChild(new UINode("property", property));
        }
        entry->children().addChild(filter);
    }
    // Reset before listeners are told, so that one asking for the bitmap does not meet the result
    // of the old filters.
    entry->resetFilteredBitmap();
    notify(Notification::Bitmaps);
}

// The reverse of changeBitmapFilters: turns each filter node back into one flat set. Sets are
// appended, so whatever the caller's list already holds stays in it.
void UIDescription::collectBitmapFilters(std::string_view bitmapName, BitmapFilterList& filters) const
{
    auto* entry = findEntry<UIBitmapNode>(kBitmapsSection, bitmapName);
    if (!entry)
        return;
    for (const UINode* filter : entry->children()) {
        const std::string* filterName = filter->nameAttribute();
        // Children of another kind and filters without a name are passed over.
        if (filter->name() != "filter" || !filterName)
            continue;
        auto set = adoptNew<UIAttributes>();
        set->storeValue("name", *filterName);
        for (const UINode* property : filter->children()) {
            const std::string* key = property->nameAttribute();
            const std::string* value = property->attributes()->findValue("value");
            // A property counts only with both a name and a value; a filter with none still yields
            // a set holding its name.
            if (property->name() == "property" && key && value)
                set->storeValue(*key, *value);
        }
        filters.push_back(set);
    }
}

} // namespace LYRGUI
