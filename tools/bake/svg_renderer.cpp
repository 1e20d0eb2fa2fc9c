/*
 * Parses the SVG text, applies the optional stylesheet, paints the optional background on a new
 * cairo surface and lets librsvg draw the document or one layer over it. The surface's pixels then
 * become the returned `Image`. Owning pointers release the librsvg and cairo objects on every
 * return path.
 */
#include "tools/bake/svg_renderer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

namespace bake {
namespace {

struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Turns a GLib error into a message and frees it, so `err` must not be used afterwards.
std::string TakeError(GError* err, std::string_view what) {
  std::string text = std::string(what) + ": " + (err ? err->message : "unknown error");
  if (err) g_error_free(err);
  return text;
}

}  // namespace

std::optional<Image> SvgRenderer::Render(const std::string& svg, const RenderRequest& request, std::string& error) {
  GError* err = nullptr;
  std::unique_ptr<RsvgHandle, HandleDeleter> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err));
  if (!handle) {
    error = TakeError(err, "librsvg cannot read the drawing");
    return std::nullopt;
  }
  if (!request.css.empty() &&
      !rsvg_handle_set_stylesheet(handle.get(), reinterpret_cast<const guint8*>(request.css.data()),
                                  request.css.size(), &err)) {
    error = TakeError(err, "librsvg rejects the stylesheet");
    return std::nullopt;
  }
  const int size = request.canvas;
  // A height of 0 or less means a square canvas.
  const int height = request.height > 0 ? request.height : size;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, height));
  // Declared after the surface, so the context is destroyed before the surface it draws on.
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));

  // cairo draws from this buffer without copying it. Declared outside the block, it outlives both
  // the background surface and the context's use of it.
  std::vector<std::uint32_t> backgroundWords;
  if (request.background) {
    const Image& bg = *request.background;
    backgroundWords = bg.ToCairo();
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> bgSurface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(backgroundWords.data()), CAIRO_FORMAT_ARGB32, bg.width, bg.height,
        bg.width * 4));
    cairo_save(cr.get());
    // Each axis is scaled separately, so the background fills the canvas even if its proportions
    // differ: a 512 by 512 picture on a 1024 by 512 canvas is stretched by 2 across and 1 down.
    // The save and restore keep this scale away from the drawing.
    cairo_scale(cr.get(), double(size) / bg.width, double(height) / bg.height);
    cairo_set_source_surface(cr.get(), bgSurface.get(), 0, 0);
    cairo_paint(cr.get());
    cairo_restore(cr.get());
  }

  // The inset comes off both sides: 100 on a 1024-pixel canvas leaves a viewport 824 wide,
  // starting at 100.
  RsvgRectangle viewport{request.inset, request.inset, size - 2 * request.inset, height - 2 * request.inset};
  // librsvg needs a null-terminated id, which a string_view does not promise.
  const std::string layer(request.layer);
  gboolean ok = layer.empty() ? rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &err)
                              : rsvg_handle_render_layer(handle.get(), cr.get(), layer.c_str(), &viewport, &err);
  if (!ok) {
    error = TakeError(err, layer.empty() ? "librsvg cannot render the drawing" : "librsvg cannot render " + layer);
    return std::nullopt;
  }
  cairo_surface_flush(surface.get());
  return Image::FromCairo(cairo_image_surface_get_data(surface.get()), size, height,
                          cairo_image_surface_get_stride(surface.get()));
}

}  // namespace bake
