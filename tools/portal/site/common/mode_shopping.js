// The shop (page kind 5): the player asks GetShoppingCall every second and starts the shopping
// page for every answer, so each pick is answered once.
var shoppingCall = "";

function GetWebPage0() { return 5; }
function GetShoppingCall() {
    var item = shoppingCall;
    shoppingCall = "";
    return item;
}

function pick(item) { shoppingCall = item.num; }

function start() { showItems("쇼핑", ZT_ITEMS.shopping, false); }
