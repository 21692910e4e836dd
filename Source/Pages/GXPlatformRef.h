#pragma once

// A counted reference to an object of the platform's drawing library (a graphics context, an image). The
// platform half says how a reference is taken and given back.
template <typename T> class GXPlatformRef
{
public:
    GXPlatformRef() = default;
    // Takes a reference of its own.
    explicit GXPlatformRef(T* pObject) : m_pObject(pObject)
    {
        if (m_pObject != nullptr)
            Retain(m_pObject);
    }
    GXPlatformRef(const GXPlatformRef& other) : GXPlatformRef(other.m_pObject) {}
    GXPlatformRef& operator=(const GXPlatformRef& other)
    {
        if (other.m_pObject != nullptr)
            Retain(other.m_pObject);
        if (m_pObject != nullptr)
            Release(m_pObject);
        m_pObject = other.m_pObject;
        return *this;
    }
    ~GXPlatformRef()
    {
        if (m_pObject != nullptr)
            Release(m_pObject);
    }

    T* Get() const { return m_pObject; }

private:
    // Platform half.
    static void Retain(T* pObject);
    static void Release(T* pObject);

    T* m_pObject = nullptr;
};
