/*
 * Builds a dialog from its layout file and prepares it for display. The name becomes a path,
 * GtkBuilder creates the objects, and several passes then run over them. Localisation comes first,
 * so that the naming and fitting passes meet the resource strings and not their keys. A failed
 * load is logged and gives null.
 */
#include "Platform/UI/MCNibLoader.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/UI/GGtkAccessibleNames.h"
#include "Platform/UI/GGtkLongField.h"
#include "Platform/UI/GGtkLongTexts.h"
#include "Platform/UI/QBXStringConversion.h"

#include <gtk/gtk.h>

namespace
{
// Accepts null because GTK's getters return it for a title, label or tooltip that was not set.
bool IsResourceKey(const char* pText)
{
    return pText != nullptr && g_str_has_prefix(pText, "IDSX_");
}

std::string Localized(const char* pKey)
{
    const cppstring sKey = QBXStringConversion::cppString(pKey);
    return QBXStringConversion::utf8StringWithCppString(QBXResourceStrings::StringValueForKey(sKey.c_str()));
}

// Replaces a key by its resource string; text that is not a key stays as the layout has it. The
// temporary string lives until the setter returns, and GTK copies it.
void LocalizeObject(GObject* pObject)
{
    // A tree view column is not a GtkWidget, so it has to be handled before the widget test
    // returns.
    if (GTK_IS_TREE_VIEW_COLUMN(pObject) &&
        IsResourceKey(gtk_tree_view_column_get_title(GTK_TREE_VIEW_COLUMN(pObject))))
        gtk_tree_view_column_set_title(
            GTK_TREE_VIEW_COLUMN(pObject),
            Localized(gtk_tree_view_column_get_title(GTK_TREE_VIEW_COLUMN(pObject))).c_str());
    if (!GTK_IS_WIDGET(pObject))
        return;
    GtkWidget* pWidget = GTK_WIDGET(pObject);
    // gtk_label_set_text takes the string literally, so markup or mnemonic underscores in a
    // label's resource string have no effect.
    if (GTK_IS_LABEL(pWidget) && IsResourceKey(gtk_label_get_label(GTK_LABEL(pWidget))))
        gtk_label_set_text(GTK_LABEL(pWidget), Localized(gtk_label_get_label(GTK_LABEL(pWidget))).c_str());
    else if (GTK_IS_BUTTON(pWidget) && IsResourceKey(gtk_button_get_label(GTK_BUTTON(pWidget))))
        gtk_button_set_label(GTK_BUTTON(pWidget),
                             Localized(gtk_button_get_label(GTK_BUTTON(pWidget))).c_str());
    else if (GTK_IS_FRAME(pWidget) && IsResourceKey(gtk_frame_get_label(GTK_FRAME(pWidget))))
        gtk_frame_set_label(GTK_FRAME(pWidget), Localized(gtk_frame_get_label(GTK_FRAME(pWidget))).c_str());
    else if (GTK_IS_WINDOW(pWidget) && IsResourceKey(gtk_window_get_title(GTK_WINDOW(pWidget))))
        gtk_window_set_title(GTK_WINDOW(pWidget),
                             Localized(gtk_window_get_title(GTK_WINDOW(pWidget))).c_str());
    // Tested apart from the chain above, as a widget of whatever type can have a tooltip. The
    // getter returns a copy, which is freed here; g_free accepts null.
    gchar* pTip = gtk_widget_get_tooltip_text(pWidget);
    if (IsResourceKey(pTip))
        gtk_widget_set_tooltip_text(pWidget, Localized(pTip).c_str());
    g_free(pTip);
}
} // namespace

std::string MCNibLoader::PathForNib(const std::string& sNibName)
{
    std::string sName = sNibName;
    // "SimpleChooserUI.nib" has 19 characters and is cut to 15, giving
    // "Interface/SimpleChooserUI.ui" below the support folder. A name that is just ".nib" is not
    // cut, since it must be longer than 4.
    if (sName.size() > 4 && sName.compare(sName.size() - 4, 4, ".nib") == 0)
        sName.resize(sName.size() - 4);
    return GTextUtils::ConvertUTF16WideStringToUTF8String(GUtils::OSGetSupportFolder()) + "Interface/" +
           sName + ".ui";
}

GtkBuilder* MCNibLoader::loadObject(const std::string& sNibName)
{
    return loadFile(PathForNib(sNibName));
}

GtkBuilder* MCNibLoader::loadFile(const std::string& sPath)
{
    GtkBuilder* pBuilder = gtk_builder_new();
    GError* pError = nullptr;
    if (!gtk_builder_add_from_file(pBuilder, sPath.c_str(), &pError))
    {
        GSystemLog::Writef("*** MCNibLoader could not load %s: %s", sPath.c_str(),
                           pError != nullptr ? pError->message : "");
        g_clear_error(&pError);
        // The builder may already hold some objects when parsing fails; releasing it drops its
        // references to them.
        g_object_unref(pBuilder);
        return nullptr;
    }
    GSList* pObjects = gtk_builder_get_objects(pBuilder);
    for (GSList* p = pObjects; p != nullptr; p = p->next)
    {
        LocalizeObject(G_OBJECT(p->data));
        if (GTK_IS_WIDGET(p->data) && GGtkLongField::Is(GTK_WIDGET(p->data)))
            GGtkLongField::Prepare(GTK_WIDGET(p->data));
    }
    // Each field takes its label's text as its name for a screen reader, the label's later texts too.
    GGtkAccessibleNames::NameFieldsOf(pBuilder);
    // The names the logic puts into the controls come later; each control follows its texts from here.
    for (GSList* p = pObjects; p != nullptr; p = p->next)
        if (GTK_IS_WIDGET(p->data) && gtk_widget_get_parent(GTK_WIDGET(p->data)) == nullptr)
            GGtkLongTexts::Fit(GTK_WIDGET(p->data));
    // Only the list is freed: gtk_builder_get_objects adds no references to the objects in it.
    g_slist_free(pObjects);
    return pBuilder;
}
