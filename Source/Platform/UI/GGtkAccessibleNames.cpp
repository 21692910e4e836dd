/*
 * Gives input widgets the text of their label as accessible name and keeps it up to date. The
 * label is found through the labelled-by relation, or passed in by the caller, who then gets the
 * relation set up as well. Both ways end in Follow, which copies the text once and again at each
 * change of the label.
 */
#include "Platform/UI/GGtkAccessibleNames.h"

#include <gtk/gtk.h>

namespace
{
// Marks a field that has taken a name from a label. The stored pointer is only compared with null,
// never followed.
const char* const kNamedKey = "tallyscope-named-by";

// Ordinary buttons are left out, as they carry their own text; only those with the "colorwell"
// style class need a name from outside.
bool IsField(GtkWidget* pWidget)
{
    return GTK_IS_ENTRY(pWidget) || GTK_IS_COMBO_BOX(pWidget) || GTK_IS_TEXT_VIEW(pWidget) ||
           GTK_IS_LIST_BOX_ROW(pWidget) ||
           (GTK_IS_BUTTON(pWidget) &&
            gtk_style_context_has_class(gtk_widget_get_style_context(pWidget), "colorwell"));
}

const char* TextOf(GtkWidget* pLabel)
{
    if (GTK_IS_LABEL(pLabel))
        return gtk_label_get_text(GTK_LABEL(pLabel));
    if (GTK_IS_FRAME(pLabel))
        return gtk_frame_get_label(GTK_FRAME(pLabel));
    // Check boxes and radio buttons come through here too, being GtkButton subclasses. The label
    // can be null, in which case TakeName does nothing.
    if (GTK_IS_BUTTON(pLabel))
        return gtk_button_get_label(GTK_BUTTON(pLabel));
    return nullptr;
}

void TakeName(GtkWidget* pField, GtkWidget* pLabel)
{
    const char* pText = TextOf(pLabel);
    AtkObject* pAccessible = gtk_widget_get_accessible(pField);
    // A label still empty leaves the field its own name (a pop-up's item) until the label says something.
    if (pText != nullptr && (pText[0] != '\0' || g_object_get_data(G_OBJECT(pField), kNamedKey) != nullptr))
    {
        atk_object_set_name(pAccessible, pText);
        g_object_set_data(G_OBJECT(pField), kNamedKey, pLabel);
    }
}

void OnLabelChanged(GtkWidget* pLabel, GParamSpec*, gpointer pField)
{
    TakeName(GTK_WIDGET(pField), pLabel);
}

void Follow(GtkWidget* pField, GtkWidget* pLabel)
{
    TakeName(pField, pLabel);
    // Labels, frames and buttons all have a "label" property, so one signal name serves them. The
    // connection is tied to the field and ends with it, so the handler never gets a destroyed
    // field.
    g_signal_connect_object(pLabel, "notify::label", G_CALLBACK(OnLabelChanged), pField,
                            static_cast<GConnectFlags>(0));
}

// The first label, check box, radio button or frame the field's accessible is labelled by.
GtkWidget* NamingLabel(GtkWidget* pField)
{
    AtkRelationSet* pRelations = atk_object_ref_relation_set(gtk_widget_get_accessible(pField));
    if (pRelations == nullptr)
        return nullptr;
    GtkWidget* pLabel = nullptr;
    if (AtkRelation* pRelation = atk_relation_set_get_relation_by_type(pRelations, ATK_RELATION_LABELLED_BY))
    {
        GPtrArray* pTargets = atk_relation_get_target(pRelation);
        for (guint n = 0; pTargets != nullptr && n < pTargets->len && pLabel == nullptr; ++n)
        {
            auto* pTarget = static_cast<AtkObject*>(g_ptr_array_index(pTargets, n));
            GtkWidget* pWidget =
                GTK_IS_ACCESSIBLE(pTarget) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(pTarget)) : nullptr;
            // A relation may point back at the field itself, which must not name itself.
            if (pWidget != nullptr && pWidget != pField &&
                (GTK_IS_LABEL(pWidget) || GTK_IS_FRAME(pWidget) || GTK_IS_CHECK_BUTTON(pWidget)))
                pLabel = pWidget;
        }
    }
    // The set was handed over with a reference, but the widget found is borrowed and must not be
    // released by the caller.
    g_object_unref(pRelations);
    return pLabel;
}
} // namespace

void GGtkAccessibleNames::NameFieldsOf(GtkBuilder* pBuilder)
{
    GSList* pObjects = gtk_builder_get_objects(pBuilder);
    for (GSList* p = pObjects; p != nullptr; p = p->next)
        if (GTK_IS_WIDGET(p->data) && IsField(GTK_WIDGET(p->data)))
            if (GtkWidget* pLabel = NamingLabel(GTK_WIDGET(p->data)))
                Follow(GTK_WIDGET(p->data), pLabel);
    // Frees the list alone; the widgets in it are not ours. Fields without a naming label were
    // passed over and keep their names.
    g_slist_free(pObjects);
}

void GGtkAccessibleNames::NameAfter(GtkWidget* pField, GtkWidget* pLabel)
{
    if (pField == nullptr || pLabel == nullptr)
        return;
    AtkObject* pAccessible = gtk_widget_get_accessible(pField);
    AtkObject* pLabelAccessible = gtk_widget_get_accessible(pLabel);
    // Relations are recorded in both directions, so assistive tools can get from the field to its
    // label and back. IsField is not asked here, so any widget can be named.
    atk_object_add_relationship(pAccessible, ATK_RELATION_LABELLED_BY, pLabelAccessible);
    atk_object_add_relationship(pLabelAccessible, ATK_RELATION_LABEL_FOR, pAccessible);
    Follow(pField, pLabel);
}
