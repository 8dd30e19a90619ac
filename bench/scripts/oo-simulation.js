// A small object-oriented simulation: classes by prototypes, inheritance and method calls.
runBenchmark(function () {
    function Animal(name, energy) {
        this.name = name;
        this.energy = energy;
    }
    Animal.prototype.step = function (world) {
        this.energy -= 1;
        return this.energy > 0;
    };
    Animal.prototype.describe = function () {
        return this.name + ':' + this.energy;
    };
    function Rabbit(name) {
        Animal.call(this, name, 20);
    }
    Rabbit.prototype = new Animal('', 0);
    Rabbit.prototype.step = function (world) {
        this.energy += world.grass > 0 ? 2 : -1;
        if (world.grass > 0)
            world.grass--;
        return Animal.prototype.step.call(this, world);
    };
    function Fox(name) {
        Animal.call(this, name, 60);
    }
    Fox.prototype = new Animal('', 0);
    Fox.prototype.step = function (world) {
        if (world.rabbits > 0 && world.tick % 3 === 0) {
            world.rabbits--;
            this.energy += 5;
        }
        return Animal.prototype.step.call(this, world);
    };
    var total = 0;
    for (var run = 0; run < 24; run++) {
        var world = { grass: 0, rabbits: 0, tick: 0 };
        var animals = [];
        for (var i = 0; i < 300; i++)
            animals.push(i % 5 === 0 ? new Fox('fox' + i) : new Rabbit('rabbit' + i));
        for (var tick = 0; tick < 300; tick++) {
            world.tick = tick;
            world.grass += 150;
            world.rabbits = 0;
            for (var k = 0; k < animals.length; k++) {
                if (animals[k] instanceof Rabbit)
                    world.rabbits++;
            }
            var alive = [];
            for (var j = 0; j < animals.length; j++) {
                if (animals[j].step(world))
                    alive.push(animals[j]);
            }
            if (tick % 10 === 0 && alive.length < 600)
                alive.push(tick % 20 === 0 ? new Fox('f' + tick) : new Rabbit('r' + tick));
            animals = alive;
        }
        total += animals.length + (animals.length ? animals[0].describe().length : 0) + world.grass % 1000;
    }
    return total;
});
