// Decodes SMS-SUBMIT PDUs with the npm package node-pdu, one hexadecimal PDU
// per input line, and prints one tab-separated line for each:
// number, type of number, data coding, concat reference, parts, part number,
// then the text as hexadecimal UTF-16 code units.
// Usage: node pdu_decode.js <path of node-pdu>
const pdu = require(process.argv[2]);
const lines = require('fs').readFileSync(0, 'utf8').split('\n').filter((l) => l.trim() !== '');
for (const line of lines) {
  const p = pdu.parse(line.trim());
  const header = p.data.parts[0].header;
  const concat = header ? [header.getPointer(), header.getSegments(), header.getCurrent()] : ['-', '-', '-'];
  const text = p.data.getText();
  let hex = '';
  for (let i = 0; i < text.length; i++) hex += text.charCodeAt(i).toString(16).toUpperCase().padStart(4, '0');
  const type = (0x80 | (p.address.type._type << 4) | p.address.type._plan).toString(16).toUpperCase();
  console.log([p.address.phone, type, p.dataCodingScheme.getValue(), ...concat, hex].join('\t'));
}
