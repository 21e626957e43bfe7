// Convex decomposition of simple polygons: ear clipping, then Hertel-Mehlhorn merging into
// convex pieces of at most b2_maxPolygonVertices vertices.
#include "physics/Shapes.hpp"

#include <box2d/box2d.h>

#include <cmath>

namespace engine::physics {
namespace {
// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// turn, 0 for a straight line. (0,0), (1,0), (0,1) gives 1. The work is done in double to limit
// rounding of float coordinates.
double Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}
// The ends of each segment must lie strictly on opposite sides of the other. A zero, where an end
// lies on the other's line, does not count as a crossing.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}
// Expects a, b, c counter-clockwise. Points on the border count as inside, so they also stop an
// ear from being clipped.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

// Shoelace formula: positive for counter-clockwise outlines, negative for clockwise ones, and 0
// for an empty list.
double SignedArea(std::span<const Vector2> pts) {
    double a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const Vector2& p = pts[i];
        const Vector2& q = pts[(i + 1) % n];
        a += double(p.x) * q.y - double(q.x) * p.y;
    }
    return a * 0.5;
}

// Accepts either winding and skips straight corners. It compares turn directions only, so the
// outline must already be free of crossings.
bool IsConvex(const std::vector<Vector2>& pts) {
    int sign = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        double c = Cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]);
        if (c == 0) continue;
        int s = c > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return true;
}

bool IsSimple(const std::vector<Vector2>& pts) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (pts[i] == pts[j]) return false;
            // Neighbouring edges share a point by nature, including the last edge with the first,
            // so they are only tested for repeated points.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (SegmentsCross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return false;
        }
    return true;
}

bool Decompose(std::vector<Vector2> pts, std::vector<std::vector<Vector2>>& out, std::string& error) {
    out.clear();
    // Everything below takes a positive Cross as a convex corner, which holds only
    // counter-clockwise. pts is a copy, so the caller's outline keeps its order.
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    const int maxV = b2_maxPolygonVertices;
    if (IsConvex(pts) && static_cast<int>(pts.size()) <= maxV) {
        out.push_back(pts);
        return true;
    }
    // Ear clipping into triangles (indices into pts).
    std::vector<int> idx(pts.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    std::vector<std::vector<int>> polys;
    int guard = 0;
    // idx is the outline still to be cut. Each round removes one corner, by clipping or by
    // dropping, until a triangle remains.
    while (idx.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        size_t n = idx.size();
        for (size_t i = 0; i < n; ++i) {
            int ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
            Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
            double cr = Cross(a, b, c);
            if (cr <= 0) continue;  // reflex or flat
            bool inside = false;
            for (size_t k = 0; k < n && !inside; ++k) {
                int ik = idx[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                inside = InTriangle(pts[ik], a, b, c);
            }
            if (inside) continue;
            polys.push_back({ia, ib, ic});
            // Only the tip goes: ia and ic become neighbours, and the cut between them is an edge
            // of the remaining outline.
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Only flat corners left: drop one and go on.
            bool dropped = false;
            for (size_t i = 0; i < n; ++i) {
                // A corner on a straight line encloses no area, so removing it leaves the shape
                // unchanged and may free an ear next to it.
                if (Cross(pts[idx[(i + n - 1) % n]], pts[idx[i]], pts[idx[(i + 1) % n]]) == 0) {
                    idx.erase(idx.begin() + static_cast<long>(i));
                    dropped = true;
                    break;
                }
            }
            if (!dropped) {
                error = "polygon outline could not be split into convex pieces";
                return false;
            }
        }
    }
    if (idx.size() == 3 && Cross(pts[idx[0]], pts[idx[1]], pts[idx[2]]) > 0) polys.push_back(idx);
    // Hertel-Mehlhorn: merge neighbours across shared edges while the result stays convex.
    bool merged = true;
    // Each merge changes the list, so the search starts over, and ends after a full pass without a
    // merge.
    while (merged) {
        merged = false;
        for (size_t p = 0; p < polys.size() && !merged; ++p)
            for (size_t q = p + 1; q < polys.size() && !merged; ++q) {
                auto& A = polys[p];
                auto& B = polys[q];
                // Two vertices are shared, so two triangles make 3 + 3 - 2 = 4 vertices.
                if (A.size() + B.size() - 2 > static_cast<size_t>(maxV)) continue;
                for (size_t i = 0; i < A.size() && !merged; ++i) {
                    int a0 = A[i], a1 = A[(i + 1) % A.size()];
                    for (size_t j = 0; j < B.size(); ++j) {
                        // Both pieces run counter-clockwise, so a shared edge appears in opposite
                        // directions in them.
                        if (B[j] != a1 || B[(j + 1) % B.size()] != a0) continue;
                        std::vector<int> m;
                        // With A = {0, 1, 2} and B = {0, 2, 3} the shared edge is 2-0: A is copied
                        // from a1 as 0, 1, 2, then B adds 3, giving 0, 1, 2, 3.
                        for (size_t k = 0; k < A.size(); ++k) m.push_back(A[(i + 1 + k) % A.size()]);
                        // m starts at a1 and ends at a0; append B from after a0 to before a1.
                        for (size_t k = 2; k < B.size(); ++k) m.push_back(B[(j + k) % B.size()]);
                        std::vector<Vector2> mp;
                        for (int v : m) mp.push_back(pts[v]);
                        if (IsConvex(mp)) {
                            A = m;
                            polys.erase(polys.begin() + static_cast<long>(q));
                            merged = true;
                        }
                        break;
                    }
                }
            }
    }
    for (auto& poly : polys) {
        std::vector<Vector2> piece;
        for (int v : poly) piece.push_back(pts[v]);
        // Slivers with practically no area are left out, as they make no usable shape.
        if (std::fabs(SignedArea(piece)) > 1e-9) out.push_back(std::move(piece));
    }
    if (out.empty()) {
        error = "polygon has no area";
        return false;
    }
    return true;
}

bool CheckPoints(const std::vector<Vector2>& pts, size_t minCount, size_t maxCount, const char* what,
                 std::string& error) {
    // The count is checked before the coordinates, so an outline that is too long is refused
    // without reading its points.
    if (pts.size() < minCount) {
        error = std::string(what) + " needs at least " + std::to_string(minCount) + " points, found " +
                std::to_string(pts.size());
        return false;
    }
    if (pts.size() > maxCount) {
        error = std::string(what) + " takes at most " + std::to_string(maxCount) + " points, found " +
                std::to_string(pts.size());
        return false;
    }
    for (size_t i = 0; i < pts.size(); ++i)
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) {
            error = "point " + std::to_string(i) + " is not finite";
            return false;
        }
    return true;
}

}  // namespace engine::physics
