/*
 * Lets the base label lay its text out in ordinary lines, then moves the finished quads so that
 * each line becomes a column. VirticalText derives the spacing and the first cell's centre from
 * the font size and the box, and modifyText shifts one character's four vertices to its place. The
 * base mesh must be built first, since its quads and line starts are the input.
 */
#include "ui/graphics/v_text.h"

#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER(VText);

void VText::Fields(engine::FieldVisitor& v) {
  Text::Fields(v);
  v("m_Virtical", m_Virtical);
}

void VText::OnPopulateMesh(engine::VertexHelper& vh) {
  Text::OnPopulateMesh(vh);
  if (m_Virtical) VirticalText(vh);
}

void VText::VirticalText(engine::VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  const int size = fontSize();
  lineSpace = textSpace = static_cast<float>(size) * lineSpacing();
  engine::Vector2 box = rectTransform()->sizeDelta();
  // With font size 20, line spacing 1 and a 100 x 200 box, the first character is centred at (40,
  // 90), the next one below it at (40, 70), and the second column starts at x = 20.
  xOffset = box.x * 0.5f - static_cast<float>(size / 2);
  yOffset = box.y * 0.5f - static_cast<float>(size / 2);
  const auto& gen = cachedTextGenerator();
  const auto& lines = gen.lines();
  const int visible = gen.characterCount() - 1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const int s = lines[i].startCharIdx;
    if (i + 1 < static_cast<int>(lines.size())) {
      // The line's last character is its break, left where it is.
      const int e = lines[i + 1].startCharIdx - 1;
      for (int j = s; j < e; ++j) modifyText(vh, j, j - s, i);
    } else {
      for (int j = s; j < visible; ++j) modifyText(vh, j, j - s, i);
    }
  }
}

void VText::modifyText(engine::VertexHelper& vh, int i, int charYPos, int charXPos) {
  // A character the generator left without a quad has no vertices to move.
  if (i < 0 || 4 * i + 3 >= vh.currentVertCount()) return;
  engine::UIVertex verts[4];
  for (int k = 0; k < 4; ++k) vh.PopulateUIVertex(verts[k], 4 * i + k);
  // Vertices 0 and 2 are opposite corners, so their midpoint is the quad's centre; moving all four
  // by the same amount keeps the glyph's size.
  const engine::Vector3 centre = (verts[0].position + verts[2].position) * 0.5f;
  const engine::Vector3 target(xOffset - lineSpace * static_cast<float>(charXPos),
                               yOffset - textSpace * static_cast<float>(charYPos), 0);
  for (int k = 0; k < 4; ++k) {
    verts[k].position = verts[k].position - centre + target;
    vh.SetUIVertex(verts[k], 4 * i + k);
  }
}
