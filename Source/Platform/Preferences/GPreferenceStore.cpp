/*
 * Keeps a GLib key file in memory, fills it from disk with Load and writes it back whole with
 * Flush. Load belongs before the first Flush: the constructor reads nothing, so a Flush without it
 * would replace the existing file with just the values set since. A damaged file is moved aside
 * through SetAsideDamaged; when that fails, m_bWritable turns false and Write refuses from then
 * on. An empty path gives a store that works in memory and fails at Flush.
 */
#include "Platform/Preferences/GPreferenceStore.h"

#include "Platform/Base/GUserFolders.h"

#include <glib.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace
{
// Local time to the second, so two calls within one second give the same stamp; SetAsideDamaged
// tells such names apart by a number.
std::string TimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Renames without replacing anything: a later damaged file never overwrites an earlier copy.
bool RenameWithoutReplacing(const std::string& sFrom, const std::string& sTo)
{
    if (renameat2(AT_FDCWD, sFrom.c_str(), AT_FDCWD, sTo.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These two errors mean that the call or its flag is not supported here. Any other, EEXIST
    // above all, goes back with errno untouched, since SetAsideDamaged reads it.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without that rename: a new hard link fails where a file is, then the old name goes.
    return link(sFrom.c_str(), sTo.c_str()) == 0 && unlink(sFrom.c_str()) == 0;
}

} // namespace

bool GPreferenceStore::SetAsideDamaged(const std::string& sPath, std::string* pAsidePath)
{
    const std::string sBase = sPath + ".damaged-" + TimeStamp();
    for (int n = 1; n < 1000; ++n)
    {
        // The first try is the bare stamp, then come "-2", "-3" and so on up to "-999".
        const std::string sCandidate = n == 1 ? sBase : sBase + "-" + std::to_string(n);
        if (RenameWithoutReplacing(sPath, sCandidate))
        {
            *pAsidePath = sCandidate;
            return true;
        }
        // Only a taken name is worth another number; a missing file or a refused permission would
        // fail the same way each time.
        if (errno != EEXIST)
            return false;
    }
    return false;
}

namespace
{

// Frees the error it is given. Load takes an empty reason for success, so a missing message
// becomes "unknown error".
std::string TakeMessage(GError* pError)
{
    std::string sMessage =
        pError != nullptr && pError->message != nullptr ? pError->message : "unknown error";
    g_clear_error(&pError);
    return sMessage;
}
} // namespace

GPreferenceStore::GPreferenceStore(std::string sPath)
    : m_sPath(std::move(sPath)), m_pKeyFile(g_key_file_new())
{
}

GPreferenceStore::~GPreferenceStore()
{
    g_key_file_free(m_pKeyFile);
}

// Both pointers must be valid: they are written without a check, though only for a damaged file.
GPreferenceStore::ELoad GPreferenceStore::Load(std::string* pReason, std::string* pAsidePath)
{
    g_key_file_free(m_pKeyFile);
    m_pKeyFile = g_key_file_new();
    if (m_sPath.empty())
        return ELoad::kRead;

    gchar* pContents = nullptr;
    gsize nLength = 0;
    GError* pError = nullptr;
    std::string sReason;
    if (!g_file_get_contents(m_sPath.c_str(), &pContents, &nLength, &pError))
    {
        if (g_error_matches(pError, G_FILE_ERROR, G_FILE_ERROR_NOENT))
        {
            g_clear_error(&pError);
            return ELoad::kRead;
        }
        sReason = TakeMessage(pError);
    }
    else if (!g_utf8_validate(pContents, static_cast<gssize>(nLength), nullptr))
        sReason = "the file is not UTF-8 text";
    else if (!g_key_file_load_from_data(m_pKeyFile, pContents, nLength,
                                        static_cast<GKeyFileFlags>(G_KEY_FILE_KEEP_COMMENTS), &pError))
        sReason = TakeMessage(pError);
    g_free(pContents);
    if (sReason.empty())
        return ELoad::kRead;

    // Every key keeps its default; what was in the file is kept aside for the user.
    g_key_file_free(m_pKeyFile);
    // A failed parse may leave the groups read before the error, so the key file is replaced once
    // more.
    m_pKeyFile = g_key_file_new();
    *pReason = sReason;
    if (SetAsideDamaged(m_sPath, pAsidePath))
        return ELoad::kDamagedSetAside;
    m_bWritable = false;
    return ELoad::kDamagedKept;
}

bool GPreferenceStore::GetString(const std::string& sGroup, const std::string& sKey,
                                 std::string* pValue) const
{
    // GLib returns null for an unknown group or key and for a value it cannot decode; *pValue then
    // keeps what it had.
    gchar* pText = g_key_file_get_string(m_pKeyFile, sGroup.c_str(), sKey.c_str(), nullptr);
    if (pText == nullptr)
        return false;
    *pValue = pText;
    g_free(pText);
    return true;
}

bool GPreferenceStore::SetString(const std::string& sGroup, const std::string& sKey,
                                 const std::string& sValue)
{
    // With a length given, a zero byte inside the text fails too; c_str() below would otherwise
    // cut the value short there.
    if (!g_utf8_validate(sValue.data(), static_cast<gssize>(sValue.size()), nullptr))
        return false;
    g_key_file_set_string(m_pKeyFile, sGroup.c_str(), sKey.c_str(), sValue.c_str());
    return true;
}

void GPreferenceStore::Remove(const std::string& sGroup, const std::string& sKey)
{
    g_key_file_remove_key(m_pKeyFile, sGroup.c_str(), sKey.c_str(), nullptr);
}

bool GPreferenceStore::Flush(std::string* pReason)
{
    // Write fills its reason without a null check, so it gets a local string and the caller may
    // pass null.
    std::string sReason;
    const bool bWritten = Write(&sReason);
    if (pReason != nullptr)
        *pReason = sReason;
    return bWritten;
}

bool GPreferenceStore::Write(std::string* pReason)
{
    if (m_sPath.empty())
    {
        *pReason = "there is no configuration folder";
        return false;
    }
    if (!m_bWritable)
    {
        *pReason = "the damaged file there could not be set aside and is not overwritten";
        return false;
    }
    std::string sError;
    // "/a/b/prefs" gives "/a/b/". Without a slash, npos + 1 wraps to 0 and the folder is empty.
    const std::string sFolder = m_sPath.substr(0, m_sPath.rfind('/') + 1);
    if (!GUserFolders::MakeFolders(sFolder, &sError))
    {
        *pReason = "its folder could not be made or reached (" + sError + ")";
        return false;
    }
    gsize nLength = 0;
    gchar* pData = g_key_file_to_data(m_pKeyFile, &nLength, nullptr);
    GError* pError = nullptr;
    const bool bWritten = g_file_set_contents_full(
        m_sPath.c_str(), pData, static_cast<gssize>(nLength),
        static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT | G_FILE_SET_CONTENTS_DURABLE),
        0600, &pError);
    g_free(pData);
    if (pError != nullptr)
    {
        *pReason = pError->message;
        g_error_free(pError);
    }
    return bWritten;
}
