// The page's side of GLUT's pop-up menus (menus.cpp): a menu is a list of
// entries over the page, role "menu" with an entry of role "menuitem"
// each, opened where the button was pressed.  As the desktop's GLUT has
// them: the menu stays up after the button that opened it is released,
// the pointer over an entry lights it (and opens a submenu beside it), a
// press on an entry chooses it, and a press beside the menu closes it.
// The press that opened the menu, its release and the press that closes
// it are the menu's; the release of that last press reaches the window
// under the pointer.  The keyboard moves with the arrows, chooses with
// Enter or Space, opens a submenu with the right arrow, leaves it with the
// left one, and Escape closes the menu.  While a menu is up a sheet over
// the page takes the pointer, so no window hears of it.

const LibraryGlutMenu = {
  $GlutMenu__deps: ['$GlutWeb'],
  $GlutMenu: {
    sheet: null, // the element over the page while a menu is up
    levels: [], // the open menus' elements, the menu first, its open submenus after
    window: 0, // the window the menu is on
    released: -1, // the button whose release goes to the window below, once the menu closed
    returnFocus: null, // what had the focus before it opened
    listening: false, // for the release after the menu closed

    isOpen: function () {
      return GlutMenu.sheet !== null;
    },

    style: function () {
      if (document.getElementById('glut-menu-style')) return;
      const style = document.createElement('style');
      style.id = 'glut-menu-style';
      style.textContent =
        '.glut-menu-sheet{position:fixed;inset:0;z-index:1000}' +
        '.glut-menu{position:fixed;margin:0;padding:2px 0;list-style:none;min-width:8em;' +
        'background:#f4f4f4;color:#111;border:1px solid #555;font:14px/20px sans-serif;' +
        'box-shadow:2px 2px 4px rgba(0,0,0,0.3)}' +
        '.glut-menu-item{display:block;padding:0 1.6em 0 0.8em;white-space:pre;cursor:default}' +
        '.glut-menu-item:focus{background:#1a4f8b;color:#fff;outline:2px solid #111;' +
        'outline-offset:-2px}' +
        '.glut-menu-item[aria-haspopup]::after{content:"\\25B8";position:absolute;right:0.4em}' +
        '.glut-menu-item{position:relative}';
      document.head.appendChild(style);
    },

    // Opens menu `menu` (as menus.cpp describes it) on window `id` at page
    // point (x, y).
    open: function (id, x, y, menu) {
      GlutMenu.close(false);
      GlutMenu.style();
      GlutMenu.window = id;
      GlutMenu.returnFocus = document.activeElement;
      const sheet = document.createElement('div');
      sheet.className = 'glut-menu-sheet';
      sheet.addEventListener('pointerdown', function (event) {
        event.preventDefault();
        const item = GlutMenu.itemOf(event.target);
        if (item && item.glutMenu.submenu) return GlutMenu.point(item);
        GlutMenu.released = GlutWeb.glutButton(event.button);
        if (item) GlutMenu.choose(item);
        else GlutMenu.close(true);
      });
      sheet.addEventListener('pointermove', function (event) {
        const item = GlutMenu.itemOf(event.target);
        if (item && document.activeElement !== item) GlutMenu.point(item);
      });
      sheet.addEventListener('contextmenu', function (event) {
        event.preventDefault();
      });
      sheet.addEventListener('keydown', GlutMenu.key);
      // beside the windows, in the page's landmark that holds them
      GlutWeb.container().appendChild(sheet);
      GlutMenu.sheet = sheet;
      GlutMenu.levels = [];
      const list = GlutMenu.build(menu, 1);
      GlutMenu.place(list, x, y);
      GlutMenu.focusItem(list, 0);
    },

    // The list element of `menu`, put into the sheet, the level-th open.
    build: function (menu, level) {
      const list = document.createElement('ul');
      list.className = 'glut-menu';
      list.setAttribute('role', 'menu');
      list.dataset.glutMenuLevel = level;
      menu.entries.forEach(function (entry) {
        const item = document.createElement('li');
        item.className = 'glut-menu-item';
        item.setAttribute('role', 'menuitem');
        item.tabIndex = -1;
        item.textContent = entry.label;
        item.glutMenu = { menu: menu.menu, value: entry.value, submenu: entry.submenu, level };
        if (entry.submenu) {
          item.setAttribute('aria-haspopup', 'menu');
          item.setAttribute('aria-expanded', 'false');
        }
        list.appendChild(item);
      });
      GlutMenu.sheet.appendChild(list);
      GlutMenu.levels.push(list);
      return list;
    },

    // Places a list with its top-left corner at (x, y), moved in as far as
    // the page's edges need.
    place: function (list, x, y) {
      const width = list.offsetWidth,
        height = list.offsetHeight;
      const left = Math.max(0, Math.min(x, window.innerWidth - width));
      const top = Math.max(0, Math.min(y, window.innerHeight - height));
      list.style.left = left + 'px';
      list.style.top = top + 'px';
    },

    itemOf: function (element) {
      while (element && element !== GlutMenu.sheet) {
        if (element.glutMenu) return element;
        element = element.parentElement;
      }
      return null;
    },

    items: function (list) {
      return Array.from(list.children);
    },

    focusItem: function (list, index) {
      const items = GlutMenu.items(list);
      if (!items.length) {
        list.tabIndex = -1;
        list.focus({ preventScroll: true });
        return;
      }
      items[(index + items.length) % items.length].focus({ preventScroll: true });
    },

    // Closes the submenus deeper than `level`.
    closeBelow: function (level) {
      while (GlutMenu.levels.length > level) {
        const list = GlutMenu.levels.pop();
        list.remove();
      }
      const parent = GlutMenu.levels[level - 1];
      if (parent)
        GlutMenu.items(parent).forEach(function (item) {
          if (item.glutMenu.submenu) item.setAttribute('aria-expanded', 'false');
        });
    },

    // The pointer came onto an entry: it has the focus, and a submenu
    // entry opens its submenu beside it.
    point: function (item) {
      const level = item.glutMenu.level;
      if (GlutMenu.levels.length > level && !item.glutMenu.submenu) GlutMenu.closeBelow(level);
      item.focus({ preventScroll: true });
      if (item.glutMenu.submenu) GlutMenu.openSubmenu(item, false);
    },

    openSubmenu: function (item, focusFirst) {
      const level = item.glutMenu.level;
      if (item.getAttribute('aria-expanded') === 'true' && GlutMenu.levels.length > level) {
        if (focusFirst) GlutMenu.focusItem(GlutMenu.levels[level], 0);
        return;
      }
      GlutMenu.closeBelow(level);
      const list = GlutMenu.build(item.glutMenu.submenu, level + 1);
      list.glutOpener = item;
      const box = item.getBoundingClientRect();
      GlutMenu.place(list, Math.floor(box.right), Math.floor(box.top) - 3);
      item.setAttribute('aria-expanded', 'true');
      if (focusFirst) GlutMenu.focusItem(list, 0);
    },

    // The release of the press that closed the menu, to the window under
    // the pointer.
    release: function (event) {
      const button = GlutWeb.glutButton(event.button);
      if (GlutMenu.released < 0 || button !== GlutMenu.released || GlutMenu.isOpen()) return;
      GlutMenu.released = -1;
      const element = document.elementFromPoint(event.clientX, event.clientY);
      const id = element && element.dataset ? +element.dataset.glutWindow : 0;
      if (id && GlutWeb.windows[id] && !GlutWeb.buttons)
        GlutWeb.pointer('release', id, button, event);
    },

    choose: function (item) {
      const id = GlutMenu.window,
        chosen = item.glutMenu;
      GlutMenu.close(true);
      _glutWebMenuChosen(id, chosen.menu, chosen.value);
    },

    key: function (event) {
      const item = GlutMenu.itemOf(document.activeElement);
      const level = item ? item.glutMenu.level : 1;
      const list = GlutMenu.levels[level - 1];
      const items = list ? GlutMenu.items(list) : [];
      const at = items.indexOf(item);
      let done = true;
      if (event.key === 'Escape' || event.key === 'Tab') GlutMenu.close(true);
      else if (event.key === 'ArrowDown') GlutMenu.focusItem(list, at + 1);
      else if (event.key === 'ArrowUp') GlutMenu.focusItem(list, at < 0 ? -1 : at - 1);
      else if (event.key === 'Home') GlutMenu.focusItem(list, 0);
      else if (event.key === 'End') GlutMenu.focusItem(list, -1);
      else if (event.key === 'ArrowLeft' && level > 1) {
        const opener = list.glutOpener;
        GlutMenu.closeBelow(level - 1);
        opener.focus({ preventScroll: true });
      } else if (item && item.glutMenu.submenu && /^(ArrowRight|Enter| )$/.test(event.key))
        GlutMenu.openSubmenu(item, true);
      else if (item && /^(Enter| )$/.test(event.key)) GlutMenu.choose(item);
      else done = false;
      if (done) {
        event.preventDefault();
        event.stopPropagation();
      }
    },

    // Closes every open menu; the focus goes back where it was when
    // `restore`.
    close: function (restore) {
      if (!GlutMenu.sheet) return;
      GlutMenu.sheet.remove();
      GlutMenu.sheet = null;
      GlutMenu.levels = [];
      const back = GlutMenu.returnFocus;
      GlutMenu.returnFocus = null;
      if (restore && back && back.focus) back.focus({ preventScroll: true });
    },
  },

  // Opens the menu at point (x, y) of window `id`, pressed open with
  // `button` (or opened by the keyboard).
  glutWebOpenMenu__deps: ['$GlutMenu', '$GlutWeb'],
  glutWebOpenMenu: function (id, button, x, y, menu) {
    if (!GlutMenu.listening) {
      document.addEventListener('pointerup', GlutMenu.release, true);
      GlutMenu.listening = true;
    }
    const rect = GlutWeb.windows[id].canvas.getBoundingClientRect();
    GlutMenu.open(id, rect.left + x, rect.top + y, JSON.parse(UTF8ToString(menu)));
  },
};

autoAddDeps(LibraryGlutMenu, '$GlutMenu');
mergeInto(LibraryManager.library, LibraryGlutMenu);
