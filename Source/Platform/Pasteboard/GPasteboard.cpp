#include "Platform/Pasteboard/GPasteboard.h"

#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GGtkDisplay.h"
#include "Platform/UI/QBXStringConversion.h"

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

std::map<cppstring, std::string> GPasteboard::sEntries;

namespace
{
// Another program owning the clipboard answers through the X server; one that does not answer is given
// up on.
constexpr int64_t kOwnerAnswerTimeoutMs = 2000;

GtkClipboard* Clipboard()
{
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

std::string UTF8(const cppstring& sText)
{
    return QBXStringConversion::utf8StringWithCppString(sText);
}

// The entries this process offers on the desktop's clipboard, until another program takes it over.
struct SOffer
{
    std::map<cppstring, std::string> m_Entries;
    // The target of each info number, in the order declared.
    std::vector<cppstring> m_vTypes;
};
SOffer* gpCurrentOffer = nullptr;

void SupplyOffer(GtkClipboard*, GtkSelectionData* pSelection, guint nInfo, gpointer pData)
{
    const auto* pOffer = static_cast<const SOffer*>(pData);
    if (nInfo >= pOffer->m_vTypes.size())
        return;
    const cppstring& sType = pOffer->m_vTypes[nInfo];
    const std::string& sData = pOffer->m_Entries.at(sType);
    if (sType == GPasteboard::ksPlainTextType)
        gtk_selection_data_set_text(pSelection, sData.c_str(), static_cast<gint>(sData.size()));
    else
        gtk_selection_data_set(pSelection, gtk_selection_data_get_target(pSelection), 8,
                               reinterpret_cast<const guchar*>(sData.data()),
                               static_cast<gint>(sData.size()));
}

// Called when this process's entry goes, replaced by its own next one or by another program's.
void WithdrawOffer(GtkClipboard*, gpointer pData)
{
    auto* pOffer = static_cast<SOffer*>(pData);
    if (pOffer == gpCurrentOffer)
    {
        gpCurrentOffer = nullptr;
        GPasteboard::Clear();
    }
    delete pOffer;
}

// An answer lives on the heap: when the owner answers after the wait was given up, the callback frees it.
struct SAnswer
{
    cppstring m_sType;
    bool m_bAnswered = false;
    bool m_bAbandoned = false;
    bool m_bHas = false;
    std::optional<std::string> m_sData;
};

void Deliver(SAnswer* pAnswer)
{
    if (pAnswer->m_bAbandoned)
        delete pAnswer;
    else
        pAnswer->m_bAnswered = true;
}

// The answer arrives at once when this process owns the clipboard, else through the loop; the modal mode
// keeps the work of the default mode from running in the middle of the caller's. Null when none came.
std::unique_ptr<SAnswer> WaitFor(SAnswer* pAnswer)
{
    GRunLoop::Main().RunUntil([pAnswer] { return pAnswer->m_bAnswered; }, kOwnerAnswerTimeoutMs,
                              ERunLoopMode::kModal);
    if (!pAnswer->m_bAnswered)
    {
        pAnswer->m_bAbandoned = true;
        return nullptr;
    }
    return std::unique_ptr<SAnswer>(pAnswer);
}

// Another program's clipboard: whether it offers the type.
bool DesktopHas(const cppstring& sType)
{
    auto* pAnswer = new SAnswer;
    pAnswer->m_sType = sType;
    gtk_clipboard_request_targets(
        Clipboard(),
        [](GtkClipboard*, GdkAtom* pTargets, gint nTargets, gpointer pData)
        {
            auto* pAnswer = static_cast<SAnswer*>(pData);
            if (pTargets != nullptr)
            {
                if (pAnswer->m_sType == GPasteboard::ksPlainTextType)
                    pAnswer->m_bHas = gtk_targets_include_text(pTargets, nTargets);
                else
                {
                    const GdkAtom type = gdk_atom_intern(UTF8(pAnswer->m_sType).c_str(), FALSE);
                    for (gint i = 0; i < nTargets; ++i)
                        pAnswer->m_bHas = pAnswer->m_bHas || pTargets[i] == type;
                }
            }
            Deliver(pAnswer);
        },
        pAnswer);
    const std::unique_ptr<SAnswer> pDone = WaitFor(pAnswer);
    return pDone && pDone->m_bHas;
}

// Another program's clipboard: its entry of the type.
std::optional<std::string> DesktopGet(const cppstring& sType)
{
    auto* pAnswer = new SAnswer;
    pAnswer->m_sType = sType;
    if (sType == GPasteboard::ksPlainTextType)
        gtk_clipboard_request_text(
            Clipboard(),
            [](GtkClipboard*, const gchar* pText, gpointer pData)
            {
                auto* pAnswer = static_cast<SAnswer*>(pData);
                if (pText != nullptr)
                    pAnswer->m_sData = pText;
                Deliver(pAnswer);
            },
            pAnswer);
    else
        gtk_clipboard_request_contents(
            Clipboard(), gdk_atom_intern(UTF8(sType).c_str(), FALSE),
            [](GtkClipboard*, GtkSelectionData* pSelection, gpointer pData)
            {
                auto* pAnswer = static_cast<SAnswer*>(pData);
                const gint nLength = gtk_selection_data_get_length(pSelection);
                if (nLength >= 0)
                    pAnswer->m_sData =
                        std::string(reinterpret_cast<const char*>(gtk_selection_data_get_data(pSelection)),
                                    static_cast<std::size_t>(nLength));
                Deliver(pAnswer);
            },
            pAnswer);
    const std::unique_ptr<SAnswer> pDone = WaitFor(pAnswer);
    if (!pDone || !pDone->m_sData)
        return std::nullopt;
    return pDone->m_sData;
}
} // namespace

bool GPasteboard::SetOnly(const cppstring& sType, const cppstring& sData)
{
    Clear();
    return Add(sType, sData);
}

bool GPasteboard::Add(const cppstring& sType, const cppstring& sData)
{
    const std::optional<std::string> sUTF8 = QBXStringConversion::stringWithCppString(sData);
    if (!sUTF8)
        return false;
    return AddBytes(sType, *sUTF8);
}

bool GPasteboard::AddBytes(const cppstring& sType, const std::string& sBytes)
{
    std::map<cppstring, std::string> previous = sEntries;
    sEntries[sType] = sBytes;
    if (Offer())
        return true;
    sEntries = std::move(previous);
    if (!sEntries.empty())
        Offer();
    return false;
}

bool GPasteboard::Offer()
{
    if (!GGtkDisplay::IsOpen())
        return true;
    auto* pOffer = new SOffer{sEntries, {}};
    GtkTargetList* pTargets = gtk_target_list_new(nullptr, 0);
    for (const auto& [sType, sData] : sEntries)
    {
        const auto nInfo = static_cast<guint>(pOffer->m_vTypes.size());
        pOffer->m_vTypes.push_back(sType);
        if (sType == ksPlainTextType)
            gtk_target_list_add_text_targets(pTargets, nInfo);
        else
            gtk_target_list_add(pTargets, gdk_atom_intern(UTF8(sType).c_str(), FALSE), 0, nInfo);
    }
    gint nTargets = 0;
    GtkTargetEntry* pEntries = gtk_target_table_new_from_list(pTargets, &nTargets);
    // The clipboard calls back for the offer it replaces (this process's own earlier one) before it takes
    // this one; the current offer is cleared first so that the withdrawal keeps the entries.
    gpCurrentOffer = nullptr;
    const bool bTaken = gtk_clipboard_set_with_data(Clipboard(), pEntries, static_cast<guint>(nTargets),
                                                    &SupplyOffer, &WithdrawOffer, pOffer) != FALSE;
    gtk_target_table_free(pEntries, nTargets);
    gtk_target_list_unref(pTargets);
    if (!bTaken)
    {
        delete pOffer;
        return false;
    }
    gpCurrentOffer = pOffer;
    return true;
}

bool GPasteboard::Has(const cppstring& sType)
{
    if (sEntries.find(sType) != sEntries.end())
        return true;
    // While this process's entries are there, they are the whole pasteboard.
    return GGtkDisplay::IsOpen() && gpCurrentOffer == nullptr && DesktopHas(sType);
}

bool GPasteboard::GetBytes(const cppstring& sType, std::string* pBytes)
{
    const auto it = sEntries.find(sType);
    if (it != sEntries.end())
    {
        if (pBytes != nullptr)
            *pBytes = it->second;
        return true;
    }
    if (!GGtkDisplay::IsOpen() || gpCurrentOffer != nullptr)
        return false;
    const std::optional<std::string> sData = DesktopGet(sType);
    if (!sData)
        return false;
    if (pBytes != nullptr)
        *pBytes = *sData;
    return true;
}

bool GPasteboard::Get(const cppstring& sType, cppstring* pData)
{
    std::string sBytes;
    if (!GetBytes(sType, &sBytes))
        return false;
    if (pData != nullptr)
        *pData = QBXStringConversion::cppString(sBytes.c_str());
    return true;
}

void GPasteboard::Clear()
{
    sEntries.clear();
    if (gpCurrentOffer != nullptr && GGtkDisplay::IsOpen())
        gtk_clipboard_clear(Clipboard());
}
