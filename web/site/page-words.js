// What the pages say about each program's windows, and how a slider's
// value reads: plain data and functions, for accessibility.js.

// The words for each program's windows: the picture's description, the
// sliders' labels top to bottom (what each one turns), how a slider's
// Fraction reads, and the element that tells a window's keys.
const programs = {
  gyrolet: {
    picture:
      'A red circle with a travelling point that carries two blue rings, a green ' +
      'ellipse, a small green circle and a magenta ellipse',
    sliders: ['First travel', "Green ellipse's spin", 'Second travel', "Magenta ellipse's spin"],
    value: 'degrees',
  },
  velmora: {
    picture:
      'A yellow sun, a red planet on a grey ring, a green and a blue moon on rings ' +
      'around the planet, and a magenta satellite around the blue moon',
    sliders: ["Planet's orbit", "First moon's orbit", "Second moon's orbit", "Satellite's orbit"],
    value: 'degrees',
  },
  tabrin: {
    picture:
      'Six coloured boxes stacked as a tree on a red base: green and blue on the ' +
      'red box, magenta on green, yellow on blue, cyan on magenta',
    instructions: 'keyboard-help',
  },
};

// The words for program `name`: `own`, the words its page carries (a page
// made with glui_web_page names its sliders there), or else this table's,
// where any other program's are none.
export const wordsFor = (name, own = null) =>
  own ?? (Object.hasOwn(programs, name) ? programs[name] : {});

// The words that page `element` (a JSON script element, or null) carries:
// {sliders: [name...]}, or null for a page without them.
export const pageWords = (element) => (element ? JSON.parse(element.textContent) : null);

// Slider `number` (from 1, top to bottom) by name: "Slider 1", "Slider 2"...
// where the program's words name none.
export const sliderName = (words, number) => words.sliders?.[number - 1] ?? `Slider ${number}`;

// A Fraction as aria-valuenow: within 0 to 1, with the six decimals of the
// trace lines.  Null for no Fraction.
export const sliderValue = (fraction) =>
  fraction === null ? null : Math.min(1, Math.max(0, fraction)).toFixed(6);

// A Fraction as the slider says it: an angle for the viewers (a Fraction
// turns a member by Fraction x 360 degrees), the Fraction itself elsewhere.
export const sliderValueText = (words, fraction) =>
  words.value === 'degrees' ? `${Math.round(fraction * 360)} degrees` : fraction.toFixed(2);

// What a live region is given to say `text` after it said `said`: the same
// words twice are still said twice, told apart by a no-break space.
export const freshWords = (text, said) => (text === said ? `${text}\u00a0` : text);
