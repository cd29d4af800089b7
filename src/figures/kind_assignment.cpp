#include "figures/kind_assignment.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "levels/level_rules.h"
#include "levels/level_solver.h"

namespace tracery {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// How closely the kinds follow the figure's mirror symmetry: lines whose mirror image has
// the same kind (and, for one-way lines, the mirrored direction).
int symmetryScore(const DesignLevel& level) {
  const auto mirror = mirrorPoints(level.points);
  // The last line from a to b, as a lookup that keeps the last of equal keys would give.
  auto lineFrom = [&](int a, int b) -> const DesignLine* {
    for (std::size_t i = level.lines.size(); i-- > 0;) {
      if (level.lines[i].a == a && level.lines[i].b == b) return &level.lines[i];
    }
    return nullptr;
  };
  int score = 0;
  for (const auto& l : level.lines) {
    const int ma = mirror[at(l.a)];
    const int mb = mirror[at(l.b)];
    if (ma < 0 || mb < 0) continue;
    const DesignLine* m = lineFrom(ma, mb);
    if (m && m->kind == l.kind) {
      ++score;
      continue;
    }
    m = lineFrom(mb, ma);
    if (m && m->kind == l.kind && (l.kind == 1 || l.kind == 2)) ++score;
  }
  return score;
}

// Stable: the values of `v` whose flag is `want` first, the others after, each in their order.
void flaggedFirst(std::vector<int>& v, const std::vector<char>& flag, bool want) {
  std::vector<int> out;
  out.reserve(v.size());
  for (const bool pass : {want, !want}) {
    for (const int x : v) {
      if ((flag[at(x)] != 0) == pass) out.push_back(x);
    }
  }
  v.swap(out);
}

struct Pass {
  int line;
  int from;
  int to;
};

// A random Euler trail through the passes from `start`, or empty when the passes do not
// form one (not connected).
std::vector<Pass> randomTrail(int n, const std::vector<SketchLine>& lines, const std::vector<int>& passes, int start,
                              DesignRandom& random) {
  std::vector<int> edges;  // the line of each pass
  std::vector<std::vector<int>> adj(at(n));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (int c = 0; c < passes[i]; ++c) {
      const int e = static_cast<int>(edges.size());
      edges.push_back(static_cast<int>(i));
      adj[at(lines[i].a)].push_back(e);
      adj[at(lines[i].b)].push_back(e);
    }
  }
  for (auto& a : adj) random.shuffle(a);
  std::vector<char> used(edges.size(), 0);
  std::vector<std::size_t> ptr(at(n), 0);
  std::vector<std::pair<int, int>> stack{{start, -1}};
  std::vector<std::pair<int, int>> path;
  while (!stack.empty()) {
    const int v = stack.back().first;
    auto& p = ptr[at(v)];
    while (p < adj[at(v)].size() && used[at(adj[at(v)][p])]) ++p;
    if (p == adj[at(v)].size()) {
      path.push_back(stack.back());
      stack.pop_back();
      continue;
    }
    const int e = adj[at(v)][p];
    used[at(e)] = 1;
    const auto& l = lines[at(edges[at(e)])];
    stack.push_back({l.a == v ? l.b : l.a, e});
  }
  if (path.size() != edges.size() + 1) return {};
  std::reverse(path.begin(), path.end());
  std::vector<Pass> trail;
  for (std::size_t i = 1; i < path.size(); ++i) {
    trail.push_back({edges[at(path[i].second)], path[i - 1].first, path[i].first});
  }
  return trail;
}

// How far `odd` odd points are from the `wantOdd` a start class needs: too many cost one each,
// too few (0 for 2) cost 2.
int oddCost(int odd, int wantOdd) { return odd == wantOdd ? 0 : (odd > wantOdd ? odd - wantOdd : 2); }

// Swaps doubled lines for single ones at random, up to `rounds` tries, keeping each swap that
// brings the odd points no further from `wantOdd`. `group` is 0 for a single line and the
// doubled line's group otherwise; a group-2 line only moves to a `clear` line. True when the
// odd points reach `wantOdd`, with `chosen` (when given) the doubled lines.
bool settleDoubled(const Figure& f, const std::vector<int>& deg, std::vector<int>& group, const std::vector<char>* clear,
                   int rounds, int wantOdd, DesignRandom& random, std::vector<char>* chosen) {
  const int m = static_cast<int>(f.lines.size());
  std::vector<int> p(deg);
  for (int i = 0; i < m; ++i) {
    if (group[at(i)]) ++p[at(f.lines[at(i)].a)], ++p[at(f.lines[at(i)].b)];
  }
  int odd = oddCount(p);
  auto flip = [&](int i, int delta) {
    for (int e : {f.lines[at(i)].a, f.lines[at(i)].b}) {
      odd -= p[at(e)] % 2;
      p[at(e)] += delta;
      odd += p[at(e)] % 2;
    }
  };
  for (int iter = 0; iter < rounds && oddCost(odd, wantOdd) > 0; ++iter) {
    const int in = random.below(m);
    const int out = random.below(m);
    const int g = group[at(in)];
    if (g == 0 || group[at(out)] != 0 || (g == 2 && !(*clear)[at(out)])) continue;
    const int before = oddCost(odd, wantOdd);
    flip(in, -1), flip(out, 1);
    if (oddCost(odd, wantOdd) <= before) {
      group[at(in)] = 0, group[at(out)] = g;
    } else {
      flip(out, -1), flip(in, 1);
    }
  }
  if (oddCost(odd, wantOdd) != 0) return false;
  if (chosen) {
    chosen->assign(at(m), 0);
    for (int i = 0; i < m; ++i) (*chosen)[at(i)] = group[at(i)] != 0;
  }
  return true;
}

// A doubled set made of whole mirror `groups` (the figure's mirrorGroups), so that the red
// lines keep the figure's symmetry.
bool findSymmetricDoubled(const Figure& f, const std::vector<LineGroup>& groups, int d, int wantOdd,
                          DesignRandom& random, std::vector<char>* chosen) {
  const int m = static_cast<int>(f.lines.size());
  const std::vector<int> deg = degreesOf(f);
  for (int restart = 0; restart < 6; ++restart) {
    std::vector<int> order(groups.size());
    std::iota(order.begin(), order.end(), 0);
    random.shuffle(order);
    std::vector<char> in(groups.size(), 0);
    int size = 0;
    for (int g : order) {
      const int gs = groups[at(g)].size;
      if (size + gs <= d) in[at(g)] = 1, size += gs;
    }
    if (size != d) continue;
    auto oddOf = [&]() {
      std::vector<int> p(deg);
      for (std::size_t g = 0; g < groups.size(); ++g) {
        if (!in[g]) continue;
        for (int i : groups[g]) ++p[at(f.lines[at(i)].a)], ++p[at(f.lines[at(i)].b)];
      }
      return oddCount(p);
    };
    int c = oddCost(oddOf(), wantOdd);
    const int gn = static_cast<int>(groups.size());
    for (int iter = 0; iter < 300 && c > 0; ++iter) {
      const int a = random.below(gn);
      const int b = random.below(gn);
      if (!in[at(a)] || in[at(b)] || groups[at(a)].size != groups[at(b)].size) continue;
      in[at(a)] = 0, in[at(b)] = 1;
      const int c2 = oddCost(oddOf(), wantOdd);
      if (c2 <= c) c = c2;
      else in[at(a)] = 1, in[at(b)] = 0;
    }
    if (c == 0) {
      if (chosen) {
        chosen->assign(at(m), 0);
        for (std::size_t g = 0; g < groups.size(); ++g) {
          if (in[g]) {
            for (int i : groups[g]) (*chosen)[at(i)] = 1;
          }
        }
      }
      return true;
    }
  }
  return false;
}

// A doubled set of k2 + k4 lines leaving `wantOdd` odd points, k4 of them where an arrow reads
// (`clear`), so that they can become the one-way double lines.
bool findArrowDoubled(const Figure& f, int k2, int k4, int wantOdd, const std::vector<char>& clear, DesignRandom& random,
                      std::vector<char>* chosen) {
  const int m = static_cast<int>(f.lines.size());
  std::vector<int> clearLines;
  for (int i = 0; i < m; ++i) {
    if (clear[at(i)]) clearLines.push_back(i);
  }
  if (k4 > static_cast<int>(clearLines.size()) || k2 + k4 > m) return false;
  const std::vector<int> deg = degreesOf(f);
  for (int restart = 0; restart < 8; ++restart) {
    // group: 0 not doubled, 1 doubled (may stay two-way), 2 doubled and clear (for the arrows).
    std::vector<int> group(at(m), 0);
    random.shuffle(clearLines);
    for (int i = 0; i < k4; ++i) group[at(clearLines[at(i)])] = 2;
    std::vector<int> rest;
    for (int i = 0; i < m; ++i) {
      if (group[at(i)] == 0) rest.push_back(i);
    }
    random.shuffle(rest);
    for (int i = 0; i < k2; ++i) group[at(rest[at(i)])] = 1;
    if (settleDoubled(f, deg, group, &clear, 800, wantOdd, random, chosen)) return true;
  }
  return false;
}

}  // namespace

bool findDoubled(const Figure& f, int d, int wantOdd, DesignRandom& random, std::vector<char>* chosen) {
  const int m = static_cast<int>(f.lines.size());
  if (d < 0 || d > m) return false;
  const std::vector<int> deg = degreesOf(f);
  for (int restart = 0; restart < 8; ++restart) {
    std::vector<int> order(at(m));
    std::iota(order.begin(), order.end(), 0);
    random.shuffle(order);
    std::vector<int> doubled(at(m), 0);
    for (int i = 0; i < d; ++i) doubled[at(order[at(i)])] = 1;
    // With none or every line doubled there is nothing to swap.
    if (settleDoubled(f, deg, doubled, nullptr, d > 0 && d < m ? 600 : 0, wantOdd, random, chosen)) return true;
    if (d == 0 || d == m) return false;
  }
  return false;
}

namespace {

// The assignment, built once for each answer to target.clearArrows (which the template
// parameter stands for).
template <bool kClearArrows>
std::optional<DesignLevel> assignKindsOf(const Figure& f, const KindTarget& t, DesignRandom& random, int attempts) {
  const int n = static_cast<int>(f.points.size());
  const int m = static_cast<int>(f.lines.size());
  const int d = t.k2 + t.k4;
  if (d > m || d + t.k3 > m || t.k2 < 0 || t.k3 < 0 || t.k4 < 0) return std::nullopt;
  if (t.starts == StartClass::one && t.k3 + t.k4 == 0) return std::nullopt;
  const int wantOdd = t.starts == StartClass::every ? 0 : 2;
  const std::vector<int> deg = degreesOf(f);
  const std::vector<int> pointMirror = mirrorPoints(f.points);
  const std::vector<LineGroup> groups = mirrorGroups(f.lines, pointMirror);
  // The lines that may become one-way.
  std::vector<char> arrowSpot(at(m), 1);
  if constexpr (kClearArrows) {
    DesignLevel plain{f.name, f.points, {}};
    for (const auto& l : f.lines) plain.lines.push_back({l.a, l.b, 1});
    const LevelGraph g = graphOf(plain);
    for (int i = 0; i < m; ++i) arrowSpot[at(i)] = arrowSpotClear(g, at(i));
  }

  std::optional<DesignLevel> best;
  int bestScore = -1;
  int successes = 0;
  for (int attempt = 0; attempt < attempts && successes < 12; ++attempt) {
    std::vector<char> doubled;
    if constexpr (kClearArrows) {
      // The one-way double lines come from the doubled ones: enough of those must be clear.
      auto clearDoubled = [&] {
        int c = 0;
        for (int i = 0; i < m; ++i) c += doubled[at(i)] && arrowSpot[at(i)];
        return c >= t.k4;
      };
      const bool symmetric =
          attempt % 3 != 2 && findSymmetricDoubled(f, groups, d, wantOdd, random, &doubled) && clearDoubled();
      if (!symmetric && !findArrowDoubled(f, t.k2, t.k4, wantOdd, arrowSpot, random, &doubled)) continue;
    } else {
      const bool symmetric = attempt % 3 != 2 && findSymmetricDoubled(f, groups, d, wantOdd, random, &doubled);
      if (!symmetric && !findDoubled(f, d, wantOdd, random, &doubled)) continue;
    }
    std::vector<int> passes(at(m));
    std::vector<int> p(deg);
    for (int i = 0; i < m; ++i) {
      passes[at(i)] = doubled[at(i)] ? 2 : 1;
      if (doubled[at(i)]) ++p[at(f.lines[at(i)].a)], ++p[at(f.lines[at(i)].b)];
    }
    std::vector<int> odd;
    for (int v = 0; v < n; ++v) {
      if (p[at(v)] % 2 == 1) odd.push_back(v);
    }
    const int start = odd.empty() ? random.below(n) : odd[at(random.below(2))];
    const int end = odd.empty() ? start : (odd[0] == start ? odd[1] : odd[0]);
    const auto trail = randomTrail(n, f.lines, passes, start, random);
    if (trail.empty()) continue;
    // Direction of each line's passes: +1 a->b, -1 b->a, 0 mixed.
    std::vector<int> dir(at(m), 0);
    std::vector<int> seen(at(m), 0);
    for (const auto& ps : trail) {
      const int s = f.lines[at(ps.line)].a == ps.from ? 1 : -1;
      if (seen[at(ps.line)]++ == 0) dir[at(ps.line)] = s;
      else if (dir[at(ps.line)] != s) dir[at(ps.line)] = 0;
    }
    // A line's ends in the direction of its passes: (from, to).
    auto directed = [&](int i) {
      const auto& l = f.lines[at(i)];
      return dir[at(i)] > 0 ? std::pair(l.a, l.b) : std::pair(l.b, l.a);
    };
    // Lines that would stop the stroke being run backwards: those entering the end point
    // or leaving the start point.
    auto blocking = [&](int i) {
      const auto [from, to] = directed(i);
      return to == end || from == start;
    };
    std::vector<int> cand4;
    std::vector<int> cand3;
    for (int i = 0; i < m; ++i) {
      if (!arrowSpot[at(i)]) continue;
      if (doubled[at(i)] && dir[at(i)] != 0) cand4.push_back(i);
      if (!doubled[at(i)]) cand3.push_back(i);
    }
    if (static_cast<int>(cand4.size()) < t.k4 || static_cast<int>(cand3.size()) < t.k3) continue;
    // Candidates in units: mirror pairs whose passes run in mirrored directions go together.
    std::vector<char> blocks(at(m));
    for (int i = 0; i < m; ++i) blocks[at(i)] = blocking(i);
    // One start: lines that stop the stroke running backwards first; two: those last.
    const bool sortsBlocking = t.starts == StartClass::one || t.starts == StartClass::two;
    const bool blockFirst = t.starts == StartClass::one;
    auto arrange = [&](std::vector<int>& cand) {
      std::vector<LineGroup> units;
      std::vector<char> taken(at(m), 0);
      for (int i : cand) {
        if (taken[at(i)]) continue;
        taken[at(i)] = 1;
        LineGroup unit{{i, -1}, 1};
        const auto [from, to] = directed(i);
        for (int j : cand) {
          if (taken[at(j)]) continue;
          const auto [fj, tj] = directed(j);
          if (pointMirror[at(from)] == fj && pointMirror[at(to)] == tj) {
            taken[at(j)] = 1;
            unit.line[unit.size++] = j;
            break;
          }
        }
        units.push_back(unit);
      }
      // The units are ordered through their indices: shuffling those swaps as shuffling the
      // units would.
      std::vector<int> order(units.size());
      std::iota(order.begin(), order.end(), 0);
      random.shuffle(order);
      std::vector<char> paired(units.size()), unitBlocks(units.size());
      for (std::size_t u = 0; u < units.size(); ++u) {
        paired[u] = units[u].size == 2;
        unitBlocks[u] = std::any_of(units[u].begin(), units[u].end(), [&](int i) { return blocks[at(i)] != 0; });
      }
      flaggedFirst(order, paired, true);
      if (sortsBlocking) flaggedFirst(order, unitBlocks, blockFirst);
      cand.clear();
      for (const int u : order) {
        for (const int i : units[at(u)]) cand.push_back(i);
      }
    };
    random.shuffle(cand4);
    random.shuffle(cand3);
    if (attempt % 2 == 0) {
      arrange(cand4);
      arrange(cand3);
    } else if (sortsBlocking) {
      flaggedFirst(cand4, blocks, blockFirst);
      flaggedFirst(cand3, blocks, blockFirst);
    }
    DesignLevel level;
    level.name = f.name;
    level.points = f.points;
    for (int i = 0; i < m; ++i) {
      const auto& l = f.lines[at(i)];
      level.lines.push_back({l.a, l.b, doubled[at(i)] ? 2 : 1});
    }
    auto orient = [&](int i, int kind) {
      auto& l = level.lines[at(i)];
      l.kind = kind;
      if (dir[at(i)] < 0) std::swap(l.a, l.b);
    };
    for (int i = 0; i < t.k4; ++i) orient(cand4[at(i)], 4);
    for (int i = 0; i < t.k3; ++i) orient(cand3[at(i)], 3);
    if (startClassOf(level) != t.starts) continue;
    ++successes;
    const int score = symmetryScore(level);
    if (score > bestScore) {
      bestScore = score;
      best = std::move(level);
    }
  }
  return best;
}

}  // namespace

std::optional<DesignLevel> assignKinds(const Figure& f, const KindTarget& t, DesignRandom& random, int attempts) {
  return t.clearArrows ? assignKindsOf<true>(f, t, random, attempts) : assignKindsOf<false>(f, t, random, attempts);
}

std::optional<DesignLevel> assignClearKinds(const Figure& f, const KindTarget& t, DesignRandom& random, int attempts) {
  return assignKindsOf<true>(f, t, random, attempts);
}

}  // namespace tracery
