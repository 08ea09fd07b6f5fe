// Reference apparent places from astronomy-engine, for the celestial
// navigation test. argv[2]: the node_modules folder holding astronomy-engine.
// Input lines: "unixMs body" (body: Sun, Venus, Mars, Jupiter or Saturn; the
// instant is taken as UT). Output lines: "gha dec distance" - the Greenwich
// hour angle in degrees (apparent sidereal time minus right ascension), the
// apparent declination of date in degrees and the geometric distance in AU.
const path = require('path');
const Astronomy = require(path.join(process.argv[2], 'astronomy-engine'));
const lines = require('fs').readFileSync(0, 'utf8').split('\n').filter((l) => l.trim() !== '');
const out = [];
for (const line of lines) {
  const [ms, name] = line.trim().split(/\s+/);
  const time = Astronomy.MakeTime(new Date(Number(ms)));
  const body = Astronomy.Body[name];
  const apparent = Astronomy.GeoVector(body, time, true);
  const ofDate = Astronomy.RotateVector(Astronomy.Rotation_EQJ_EQD(time), apparent);
  const eq = Astronomy.EquatorFromVector(ofDate);
  let gha = 15 * (Astronomy.SiderealTime(time) - eq.ra);
  gha = ((gha % 360) + 360) % 360;
  const geometric = Astronomy.GeoVector(body, time, false).Length();
  out.push(`${gha.toFixed(9)} ${eq.dec.toFixed(9)} ${geometric.toFixed(12)}`);
}
process.stdout.write(out.join('\n') + '\n');
