#pragma once

#include <string>

typedef struct _GKeyFile GKeyFile;

// The preference file: a GLib key file of groups and text values, read whole and written back whole and
// atomically, so that groups and keys this program does not know are kept. Paths and texts are UTF-8.
class GPreferenceStore
{
public:
    enum class ELoad
    {
        kRead,            // read, or there is no file yet
        kDamagedSetAside, // the file could not be read; it was renamed aside
        kDamagedKept,     // it could not be read nor renamed aside; nothing will be written
    };

    explicit GPreferenceStore(std::string sPath);
    ~GPreferenceStore();

    GPreferenceStore(const GPreferenceStore&) = delete;
    GPreferenceStore& operator=(const GPreferenceStore&) = delete;

    // Reads the file afresh, dropping what was not written. A file that cannot be read, is not UTF-8 or
    // is not key-file syntax leaves the store empty and is renamed aside under a name of its own (the
    // path, ".damaged-" and a time stamp), never over another file. The why and the new name come back.
    ELoad Load(std::string* pReason, std::string* pAsidePath);

    bool GetString(const std::string& sGroup, const std::string& sKey, std::string* pValue) const;
    // False, and nothing stored, for a text that is not UTF-8: the file would become unreadable.
    bool SetString(const std::string& sGroup, const std::string& sKey, const std::string& sValue);
    void Remove(const std::string& sGroup, const std::string& sKey);

    // Writes the whole file: a temporary file beside it, synced, then renamed over it, mode 0600, its
    // folder made for the user alone when missing. False, with the reason, when that fails (the file
    // written before stays as it was), or when a damaged file could not be set aside (it is not
    // overwritten).
    bool Flush(std::string* pReason = nullptr);

    // Renames a damaged file aside as the path, ".damaged-" and a time stamp, never over another file;
    // the new name comes back.
    static bool SetAsideDamaged(const std::string& sPath, std::string* pAsidePath);

    const std::string& GetPath() const { return m_sPath; }
    bool IsWritable() const { return m_bWritable; }

private:
    bool Write(std::string* pReason);

    std::string m_sPath;
    GKeyFile* m_pKeyFile;
    bool m_bWritable = true;
};
