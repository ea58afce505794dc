#pragma once
// The shared state of a run: the named fields that the main window holds and every window and
// routine reads and writes by name. One SharedState lives in the Session for the whole run.
//
// Fields are Values (see Value.h) unless the kind is given. resetToStartValues() gives every field
// the value it has right after start-up.

#include "state/NumberText.h"
#include "state/Value.h"

#include <QString>

namespace ostrel {

struct SharedState {
    // --- Program folder and selection ---
    Value FilePosition; // program folder, every data path starts here
    Value XLming;       // selected route; its file is 线路参数/<XLming>.psc
    Value DMming;       // selected design section; its file is 线路参数/<DMming>.she
    Value shujuF;       // selected measured-section file name in 断面数据
    Value XLshe;        // file name of the loaded design section; empty: none loaded
    int dw = 0;         // row of designRows holding the positioning marker
    QString Fangfa;     // method title of the route being edited
    Value filename;     // path of the last chosen file (graph data file at start-up)
    Value DMfile;       // measured-section file being written by the import

    // --- Settings of computed output and of the drawing ---
    Value FIXT;   // decimals of computed coordinates, chainages, offsets, elevations
    Value AAAA;   // number pattern "0." + FIXT zeros
    Value BBBB;   // the FIXT zeros
    Value BL;     // drawing scale 1:BL
    Value HengYD; // horizontal shift of the drawn section, sheet units of 0.1 m
    Value ShuYD;  // vertical shift of the drawn section
    Value JG;     // label interval 1..6
    Value DC;     // label direction: 7 along the normal, 8 horizontal
    double PI = 0.0;

    // --- Import options and dialog result ---
    bool YXZ = false;      // false: n,X,Y,Z; true: n,Y,X,Z
    Value xiancha;         // largest chainage step inside one measured section
    Value ZhuanghaoWeishu; // pattern of the metre part of section names
    Value A;               // dialog result ("Cancel") and scratch

    // --- Title block and sheet values ---
    Value DMhao, DMguan, DMlei, DMgong, DMmi, Khao;
    Value str1, str2, str3, str4, str5, str6, str7;
    Value Cs1, Cs2, Cs3;

    // --- Origin of the design section ---
    Value DMpian; // offset of the design origin from the centre line, m, negative left
    Value DMgao;  // height of the design origin above the design elevation, m

    // --- Results of the route geometry routines ---
    Value X, Y, K;   // centre-line point and tangent azimuth (radians)
    Value Xz, Yz;    // left offset point
    Value Xy, Yy;    // right offset point
    Value QXFWJ;     // tangent azimuth packed as d.mmss
    Value z, Zz, Zy; // design elevation on the centre line, left, right
    Value H, S;      // azimuth (radians) and distance between two points

    // --- Working fields (scratch between one store and the next read) ---
    Value Dz, Dy, Dzf, Dyf, DMfen, P, Xzb, Zzb, E, F, PP, PP1, PP2, B1, B2, SR, Cs, P1, P2;
    Value DMfileX, strFindX;
    Value i, j, m, n, t, u, V, W, q, B;
    Value C, D, G, L, O, r, A1, A2, Z10, Ls1, R1Ls1, R2Ls1, R1Ls2, R2Ls2, AA, Z1;
    double Ls2 = 0.0;
    Value X0, Y0;

    // Start-up values: 3 decimals, pattern "0.000", scale 100, no sheet shifts, origin 0, PI.
    // The program folder and the title-block lines are set by start-up itself.
    void resetToStartValues();

    // Sets FIXT and the matching AAAA / BBBB.
    void setDecimals(int decimals);

    // The decimals FIXT as a whole number, never below 0.
    int fixtDecimals() const;
    // A computed coordinate, chainage, offset or elevation as lists and files show it: rounded half to
    // even to FIXT decimals in the pattern AAAA.
    QString fixtText(double value) const;
};

} // namespace ostrel
