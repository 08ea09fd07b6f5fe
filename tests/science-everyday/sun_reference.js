// Reference sun event times from astronomy-engine, for the sun-times test.
// argv[2]: the node_modules folder holding astronomy-engine.
// Input lines: "lat lon startMs altitude direction" (altitude in degrees, or
// "rise" for the sunrise/sunset definition; direction +1 rising, -1 setting).
// Output lines: the event's UTC time in ms since 1970, or "none" when the
// search finds none within one day after startMs.
const path = require('path');
const Astronomy = require(path.join(process.argv[2], 'astronomy-engine'));
const lines = require('fs').readFileSync(0, 'utf8').split('\n').filter((l) => l.trim() !== '');
const out = [];
for (const line of lines) {
  const [lat, lon, startMs, altitude, direction] = line.trim().split(/\s+/);
  const observer = new Astronomy.Observer(Number(lat), Number(lon), 0);
  const start = new Date(Number(startMs));
  const dir = Number(direction);
  const event = altitude === 'rise'
    ? Astronomy.SearchRiseSet(Astronomy.Body.Sun, observer, dir, start, 1)
    : Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, dir, start, 1, Number(altitude));
  out.push(event ? String(event.date.getTime()) : 'none');
}
process.stdout.write(out.join('\n') + '\n');
