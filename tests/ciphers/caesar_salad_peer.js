// Runs the npm package caesar-salad on standard input for the cipher peer
// tests. Argument 1: the package's folder. Each input line is
// "<cipher>\t<key>\t<text>" with cipher Caesar, Vigenere or ROT47; each output
// line is the enciphered text.
const salad = require(process.argv[2]);
const lines = require('fs').readFileSync(0, 'latin1').split('\n');
const out = [];
for (const line of lines) {
  if (line === '') continue;
  const [cipher, key, text] = line.split('\t');
  const shift = /^-?\d+$/.test(key) ? Number(key) : key;
  out.push(cipher === 'ROT47' ? salad.ROT47.Cipher().crypt(text) : salad[cipher].Cipher(shift).crypt(text));
}
process.stdout.write(out.join('\n') + '\n', 'latin1');
