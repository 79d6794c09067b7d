/*
 * Builds the shared gradient styles from one base colour, lighter at y0 and darker at y1, with a
 * dark rim; Part is Detail over a grown ink shape.
 */
#include "Paint.h"

#include "Palette.h"

void Part(Canvas& c, const Sdf& s, Color base, float y0, float y1, float outline) {
    if (outline > 0) c.Fill(sdf::Grow(s, outline), pal::kInk);
    Detail(c, s, base, y0, y1);
}

void Detail(Canvas& c, const Sdf& s, Color base, float y0, float y1) {
    FillStyle st = Grad(Lighten(base, 0.22f), Darken(base, 0.22f), y0, y1);
    st.edge = WithAlpha(Darken(base, 0.5f), 0.55f);
    st.edge_width = 4;
    c.Fill(s, st);
}

void Gloss(Canvas& c, const Sdf& s, float y_cut, float strength) {
    // The huge box acts as a half plane that keeps only what lies above y_cut. Shrinking by 2
    // holds the sheen off the rim, and it fades out over the 40 rows down to the cut.
    Sdf upper = sdf::Intersect(sdf::Grow(s, -2), sdf::Box({0, y_cut - 1000}, {100000, 1000}));
    FillStyle st = Grad(WithAlpha(pal::kWhite, strength), WithAlpha(pal::kWhite, 0.02f), y_cut - 40, y_cut);
    c.Fill(upper, st);
}

FillStyle QualityStyle(int q, float y0, float y1) {
    if (q >= 7) {
        FillStyle st = Grad(pal::kMythicA, pal::kMythicB, y0, y1);
        st.edge = WithAlpha(pal::kInk, 0.35f);
        st.edge_width = 3;
        return st;
    }
    Color b = pal::Quality(q);
    FillStyle st = Grad(Lighten(b, 0.2f), Darken(b, 0.2f), y0, y1);
    st.edge = WithAlpha(Darken(b, 0.5f), 0.5f);
    st.edge_width = 3;
    return st;
}
