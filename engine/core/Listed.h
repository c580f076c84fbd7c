#pragma once
// A kind of component that keeps a list of every live instance of itself, so a system that needs all of
// them (the canvases, the colliders) reads the list instead of searching the scene for them.
//
//   class Canvas : public Component, public Listed<Canvas> { ... };   Listed<Canvas>::all()

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class Listed {
public:
    // Every instance made and not yet destroyed, in the order they were made; inactive ones included.
    static const std::vector<T*>& all() { return list(); }

protected:
    Listed() { list().push_back(static_cast<T*>(this)); }
    Listed(const Listed&) : Listed() {}
    Listed& operator=(const Listed&) { return *this; }
    ~Listed() {
        auto& l = list();
        const auto it = std::find(l.rbegin(), l.rend(), static_cast<T*>(this));
        if (it != l.rend()) l.erase(std::next(it).base());
    }

private:
    static std::vector<T*>& list() {
        static std::vector<T*> instances;
        return instances;
    }
};

}  // namespace engine
