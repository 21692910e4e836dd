#include "FileFormat/GFileRef.h"

#include "Base/GQBXStream.h"

namespace
{
constexpr wchar_t kOSPathSeparatorChar = L'/';
}

GFileRef::GFileRef() = default;

GFileRef::GFileRef(const cppstring& sPath, void* pNative)
{
    Assign(sPath, pNative);
}

GFileRef::GFileRef(const GFileRef& other)
{
    Assign(other);
}

GFileRef& GFileRef::operator=(const GFileRef& other)
{
    return Assign(other);
}

GFileRef::~GFileRef()
{
    DeleteStream();
}

void GFileRef::DeleteStream()
{
    delete m_pStream; // closes an open file
    m_pStream = nullptr;
}

GFileRef& GFileRef::Assign(const cppstring& sPath, void*)
{
    DeleteStream();
    m_bIsStationery = false;
    m_sFilePath = sPath;
    m_bIsFolder = OSIsFileDirectory();
    return *this;
}

GFileRef& GFileRef::Assign(const GFileRef& other)
{
    if (&other == this)
        return *this;
    DeleteStream();
    m_sFilePath = other.m_sFilePath;
    m_bIsStationery = other.m_bIsStationery;
    m_bIsFolder = other.m_bIsFolder;
    m_nEncoding = other.m_nEncoding;
    return *this;
}

void GFileRef::Clear()
{
    OSCloseFStream();
    DeleteStream();
    m_sFilePath.clear();
    m_bIsFolder = false;
    m_bIsStationery = false;
}

cppstring GFileRef::GetFileName() const
{
    const size_t nSeparator = m_sFilePath.rfind(kOSPathSeparatorChar);
    if (nSeparator == cppstring::npos)
        return m_sFilePath;
    return cppstring(m_sFilePath.substr(nSeparator + 1));
}

cppstring GFileRef::GetFileFolder() const
{
    const size_t nSeparator = m_sFilePath.rfind(kOSPathSeparatorChar);
    if (nSeparator == cppstring::npos)
        return cppstring();
    return cppstring(m_sFilePath.substr(0, nSeparator + 1));
}

bool GFileRef::IsOpen() const
{
    return m_pStream && m_pStream->rdbuf()->is_open();
}

std::wistream* GFileRef::GetIStream() const
{
    return m_pStream;
}

std::wostream* GFileRef::GetOStream() const
{
    return m_pStream;
}
