/*
 * Tells whether drawing a list would only repeat the picture recorded last. Take copies the list,
 * clear colour, size and page versions; Matches compares a new frame with those copies, cheap
 * tests first, and answers no until something has been taken. Both gather page versions through
 * PagesOf, so the two sides are comparable.
 */
#include "platform/render/frame_snapshot.h"

#include <algorithm>
#include <cstring>

#include "platform/render/texture_store.h"

namespace sc {

namespace {

// The empty case is answered first because data() of an empty vector may be null, which memcmp
// must not be given.
bool SameBytes(const void* a, const void* b, std::size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

template <class T>
bool SameVector(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size() * sizeof(T));
}

bool SameBatches(const std::vector<DrawBatch>& a, const std::vector<DrawBatch>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].page != b[i].page || !(a[i].clip == b[i].clip) || a[i].firstIndex != b[i].firstIndex ||
            a[i].indexCount != b[i].indexCount || a[i].opaque != b[i].opaque)
            return false;
    return true;
}

}  // namespace

void FrameSnapshot::PagesOf(const DrawList& list, std::vector<Page>& out) {
    out.clear();
    for (const DrawBatch& b : list.Batches()) {
        // Drops only neighbouring repeats: batches on pages 3, 3, 5, 3 give 3, 5, 3.
        if (!out.empty() && out.back().page == b.page) continue;
        const TexturePage* p = TextureStore::Instance().Page(b.page);
        out.push_back({b.page, p ? p->version : 0});
    }
}

bool FrameSnapshot::Matches(const DrawList& list, const ClearColor& clear, int width, int height) const {
    if (!_valid || width != _width || height != _height) return false;
    if (clear.r != _clear.r || clear.g != _clear.g || clear.b != _clear.b || clear.a != _clear.a)
        return false;
    if (!SameVector(list.Vertices(), _vertices) || !SameVector(list.Indices(), _indices) ||
        !SameBatches(list.Batches(), _batches))
        return false;
    // Equal batches can still show different pixels when a page's content changed under the same
    // number; only its version tells.
    PagesOf(list, _scratch);
    return _scratch == _pages;
}

void FrameSnapshot::Take(const DrawList& list, const ClearColor& clear, int width, int height) {
    _valid = true;
    _clear = clear;
    _width = width;
    _height = height;
    _vertices = list.Vertices();
    _indices = list.Indices();
    _batches = list.Batches();
    PagesOf(list, _pages);
}

}  // namespace sc
