#include <emscripten.h>

#include <algorithm>

#include "platform/canvas/canvas_system.h"

namespace pv::canvas {

namespace {

// The canvas's safe part as fractions of it, {left, top, right, bottom} from its top left: the
// viewport less the page's safe-area insets (the #insets element of web/index.html pads itself with
// them), met with the canvas's box. Read again only when the page's size changes.
EM_JS(void, ReadSafeFractions, (float* out), {
  var cache = Module.palvexSafeArea;
  if (!cache) {
    cache = Module.palvexSafeArea = {stale: true};
    window.addEventListener('resize', function() { cache.stale = true; });
  }
  if (cache.stale) {
    var canvas = Module.canvas.getBoundingClientRect();
    var pad = document.getElementById('insets');
    var style = pad ? getComputedStyle(pad) : null;
    var inset = function(side) { return style ? parseFloat(style['padding' + side]) || 0 : 0; };
    var left = Math.max(canvas.left, inset('Left')), top = Math.max(canvas.top, inset('Top'));
    var right = Math.min(canvas.right, window.innerWidth - inset('Right'));
    var bottom = Math.min(canvas.bottom, window.innerHeight - inset('Bottom'));
    var w = canvas.width || 1, h = canvas.height || 1;
    cache.value = [(left - canvas.left) / w, (top - canvas.top) / h, (right - canvas.left) / w, (bottom - canvas.top) / h];
    cache.stale = false;
  }
  for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = cache.value[i];
});

}  // namespace

Rect DeviceSafeArea(Vec2 screenSize) {
  float f[4];
  ReadSafeFractions(f);
  float left = std::clamp(f[0], 0.f, 1.f), top = std::clamp(f[1], 0.f, 1.f);
  float right = std::clamp(f[2], left, 1.f), bottom = std::clamp(f[3], top, 1.f);
  // The engine's screen counts from the bottom left.
  return {left * screenSize.x, (1 - bottom) * screenSize.y, (right - left) * screenSize.x, (bottom - top) * screenSize.y};
}

}  // namespace pv::canvas
